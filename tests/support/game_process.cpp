/*
 * Starts the game as a child process, over pipes or on a pseudo-terminal, and talks to it through
 * three descriptors. Sending, waiting for replies and waiting for the end all go through pump,
 * which moves whatever the game has written into two text buffers; the callers then look in those
 * buffers. Standard error has its own pipe in both modes, so it never mixes with what is drawn on
 * the terminal. Waits give up after kPatienceMs, so a hung game cannot hang the tests.
 */
#include "support/game_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

constexpr int kPatienceMs = 30000;

[[noreturn]] void become_the_game(const GameProcess::Options& o) {
    if (o.size_limit_bytes > 0) {
        const rlimit limit{static_cast<rlim_t>(o.size_limit_bytes), static_cast<rlim_t>(o.size_limit_bytes)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (o.in_terminal) setenv("TERM", "xterm", 1);
    std::vector<char*> argv{const_cast<char*>(THROTTLE_BINARY)};
    for (const std::string& a : o.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The test's own handlers and mask are not the game's.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGPIPE}) std::signal(sig, SIG_DFL);
    // The signal mask survives execv, and so do ignored signals, such as SIGPIPE once an earlier
    // GameProcess has been made.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and buffered output copied
    // from the test program; 127 is a shell's status for a command it cannot find.
    _exit(127);
}

}  // namespace

GameProcess::GameProcess(const Options& options) {
    int err[2];
    // Close-on-exec keeps these descriptors out of the game, while the copies dup2 makes lose the
    // flag and stay open as its standard streams.
    if (pipe2(err, O_CLOEXEC) != 0) return;
    if (options.in_terminal) {
        winsize size{25, 80, 0, 0};
        int master = -1;
        pid_ = forkpty(&master, nullptr, nullptr, &size);
        if (pid_ == 0) {
            dup2(err[1], STDERR_FILENO);
            become_the_game(options);
        }
        in_ = master;
        // A second descriptor for the same terminal, so that in_ and out_ can be closed
        // separately.
        out_ = dup(master);
    } else {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            become_the_game(options);
        }
        close(in[0]);
        // A write end still held here would keep the pipe open, and reading would never meet its
        // end after the game exits.
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    close(err[1]);
    err_ = err[0];
    std::signal(SIGPIPE, SIG_IGN);  // a game that has ended reads no more
}

GameProcess::~GameProcess() {
    // Once wait() has stored a status the process is reaped and its number may belong to another,
    // so it must not be signalled again.
    if (pid_ > 0 && status_ < 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, err_}) {
        if (fd >= 0) close(fd);
    }
}

void GameProcess::send(const std::string& line) {
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
        pump(0);  // its replies must not fill their pipe while it waits for the rest
    }
}

// Takes one line off the front of out_text_ and leaves the rest for later calls: "a\nb\n" gives
// "a", then "b". A last line without its newline does not count as a reply.
std::string GameProcess::reply() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    size_t end = 0;
    while ((end = out_text_.find('\n')) == std::string::npos && std::chrono::steady_clock::now() < until) {
        if (!pump(100) && out_text_.find('\n') == std::string::npos) return "(none)";
    }
    if (end == std::string::npos) return "(none)";
    std::string line = out_text_.substr(0, end);
    out_text_.erase(0, end + 1);
    return line;
}

void GameProcess::close_input() {
    if (in_ >= 0 && in_ != out_) close(in_);
    in_ = -1;
}

bool GameProcess::wait_for_output(size_t bytes) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (out_text_.size() < bytes && std::chrono::steady_clock::now() < until) {
        if (!pump(100)) break;
    }
    return out_text_.size() >= bytes;
}

void GameProcess::signal(int sig) { kill(pid_, sig); }

int GameProcess::wait() {
    if (status_ >= 0) return status_;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    int raw = 0;
    while (waitpid(pid_, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &raw, 0);
            break;
        }
        // Keeps the pipes drained, as a game blocked on a full one would never exit.
        pump(20);
    }
    while (pump(0)) {
    }
    // An exit code of 2 gives 2; death by SIGKILL, signal 9, gives 128 + 9 = 137.
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status_;
}

std::vector<std::string> GameProcess::err_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(err_text_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool GameProcess::pump(int timeout_ms) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    // Silence within the timeout is not the end, so the answer stays true while there is a
    // descriptor to read.
    if (poll(fds, 2, timeout_ms) <= 0) return fds[0].fd >= 0 || fds[1].fd >= 0;
    bool more = false;
    std::string* texts[2] = {&out_text_, &err_text_};
    for (int i = 0; i < 2; ++i) {
        if (fds[i].revents == 0) {
            more = true;
            continue;
        }
        char buf[65536];
        // Gives 0 at the end of a pipe and an error on a terminal whose other side has closed;
        // either counts as that stream having ended.
        const ssize_t n = read(fds[i].fd, buf, sizeof buf);
        if (n > 0) {
            texts[i]->append(buf, static_cast<size_t>(n));
            more = true;
        }
    }
    return more;
}

}  // namespace testing_support
