#pragma once
// The console's standard input as a stream that ends where the input ends or
// where a stop signal comes (stop_signals.h), whichever is first: a console
// waiting for its next line is stopped as a front end is, and ends the same way.

#include <array>
#include <streambuf>

namespace app {

class ConsoleInput : public std::streambuf {
public:
    explicit ConsoleInput(int fd) : fd_(fd) {}

protected:
    int_type underflow() override;

private:
    int fd_;
    std::array<char, 64 * 1024> buffer_{};
};

}  // namespace app
