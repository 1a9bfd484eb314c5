#pragma once
// The debug log. Lines are kept for the console's `log` command; warnings start
// with "warning: " and errors with "error: ".

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    // A log nobody reads (a terminal session) keeps the latest lines only; with
    // the room reserved, a short line written in a frame allocates nothing.
    static constexpr size_t kKeptLines = 4096;

    Log();
    void info(std::string_view line);
    void warning(std::string_view line);
    void error(std::string_view line);

    // Every line written since the previous call, in order (the latest
    // kKeptLines at most); only those are kept.
    std::vector<std::string> take();
    const std::vector<std::string>& all() const { return lines_; }  // not yet taken
    // Copy each line to standard error as it is written (the console does).
    void set_echo(bool echo) { echo_ = echo; }
    bool echoing() const { return echo_; }

private:
    void add(std::string line);
    std::vector<std::string> lines_;
    bool echo_ = false;
};

}  // namespace engine
