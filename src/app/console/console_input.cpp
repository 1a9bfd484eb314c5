/*
 * Feeds a stream from a file descriptor, turning end of input, a read error or a stop signal alike
 * into end of stream.
 */
#include "app/console/console_input.h"

#include <cerrno>

#include <unistd.h>

#include "app/stop_signals.h"

namespace app {

ConsoleInput::int_type ConsoleInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!wait_readable(fd_)) return traits_type::eof();
    ssize_t n = 0;
    // A read broken off by a signal is tried again, unless a stop signal has come.
    while ((n = read(fd_, buffer_.data(), buffer_.size())) < 0 && errno == EINTR && !stop_signal()) {
    }
    if (n <= 0 || stop_signal()) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(*gptr());
}

}  // namespace app
