#pragma once
// The game program itself (build/throttle) run as a child process, for the
// tests of how it ends: its standard input written line by line, its
// replies read, a signal sent, its last line on standard error read.

#include <string>
#include <vector>

#include <sys/types.h>

namespace testing_support {

class GameProcess {
public:
    struct Options {
        std::vector<std::string> args;  // after the program's name
        long size_limit_bytes = 0;      // as ulimit -f sets it; 0: none
        bool in_terminal = false;       // on a terminal of its own (a pseudo-terminal), as a player runs it
    };
    explicit GameProcess(const Options& options);
    ~GameProcess();  // kills it if it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void send(const std::string& line);  // a line on its standard input
    std::string reply();                 // its next line on standard output ("(none)" if it ends first)
    void close_input();
    // Waits until it has drawn this much on its terminal (in_terminal only).
    bool wait_for_output(size_t bytes);
    void signal(int sig);
    // Waits for it to end: its status as a shell gives it (128 + N when signal N killed it).
    int wait();
    std::vector<std::string> err_lines() const;  // its standard error so far, by line

private:
    bool pump(int timeout_ms);  // reads what is there; false once it has nothing more to say

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string out_text_, err_text_;
    int status_ = -1;
};

}  // namespace testing_support
