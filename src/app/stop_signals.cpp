#include "app/stop_signals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace app {
namespace {

volatile std::sig_atomic_t g_stop_signal = 0;
// Written once a stop signal comes, and never emptied: a wait on input ends
// at once from then on, even a wait that begins just after the signal.
int g_wake[2] = {-1, -1};

// SIGPIPE: whoever read the console's replies has gone; the game still saves.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void on_stop_signal(int sig) {
    const int saved = errno;
    g_stop_signal = sig;
    const char byte = 1;
    // A full pipe has woken every wait already.
    [[maybe_unused]] const ssize_t written = g_wake[1] >= 0 ? write(g_wake[1], &byte, 1) : 0;
    errno = saved;
}

}  // namespace

void catch_stop_signals() {
    if (g_wake[0] < 0 && pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
    struct sigaction stop {};
    stop.sa_handler = on_stop_signal;
    stop.sa_flags = SA_RESTART;
    sigemptyset(&stop.sa_mask);
    for (int sig : kStopSignals) sigaction(sig, &stop, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

int stop_signal() { return g_stop_signal; }

bool wait_readable(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    while (!g_stop_signal) {
        const int n = poll(fds, g_wake[0] >= 0 ? 2 : 1, -1);
        if (n < 0 && errno != EINTR) return true;  // let the read itself say what is wrong
        if (n > 0 && fds[0].revents != 0) return true;
    }
    return false;
}

}  // namespace app
