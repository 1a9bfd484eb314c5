#pragma once
// The debug log. Lines are kept for the console's `log` command; warnings start
// with "warning: " and errors with "error: ".

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    void info(std::string_view line);
    void warning(std::string_view line);
    void error(std::string_view line);

    // Every line written since the previous call, in order; only those are kept.
    std::vector<std::string> take();
    const std::vector<std::string>& all() const { return lines_; }  // not yet taken
    // Copy each line to standard error as it is written (the console does).
    void set_echo(bool echo) { echo_ = echo; }

private:
    void add(std::string line);
    std::vector<std::string> lines_;
    bool echo_ = false;
};

}  // namespace engine
