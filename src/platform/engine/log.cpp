/*
 * Keeps log lines in one bounded buffer, which take() hands over whole, leaving a fresh one.
 */
#include "platform/engine/log.h"

#include <cstdio>

namespace engine {

Log::Log() { lines_.reserve(kKeptLines); }

void Log::info(std::string_view line) { add(std::string(line)); }
void Log::warning(std::string_view line) { add("warning: " + std::string(line)); }
void Log::error(std::string_view line) { add("error: " + std::string(line)); }

void Log::add(std::string line) {
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    // Dropping half at once means a log nobody takes shifts lines once in 2048 writes, not on each
    // one.
    if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
    lines_.push_back(std::move(line));
}

std::vector<std::string> Log::take() {
    std::vector<std::string> out;
    out.swap(lines_);
    lines_.reserve(kKeptLines);
    return out;
}

}  // namespace engine
