/*
 * Advances real and game time in whole units and keeps the list of holds. Each hold carries an id,
 * and releasing it erases that entry from the list.
 */
#include "platform/engine/clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/hot.h"

namespace engine {

// The moved-from hold loses its clock, so its destructor releases nothing.
TimeHold::TimeHold(TimeHold&& o) noexcept : clock_(std::exchange(o.clock_, nullptr)), id_(o.id_) {}

TimeHold& TimeHold::operator=(TimeHold&& o) noexcept {
    if (this != &o) {
        release();
        clock_ = std::exchange(o.clock_, nullptr);
        id_ = o.id_;
    }
    return *this;
}

void TimeHold::release() {
    if (Clock* c = std::exchange(clock_, nullptr)) c->release(id_);
}

THROTTLE_HOT void Clock::advance() {
    ++frame_;
    real_units_ += kUnitsPerFrame;
    // Rounded to whole units: 0.4f is not exact, yet adds 400000.
    game_units_ += std::llround(static_cast<double>(time_scale()) * kUnitsPerFrame);
}

int64_t Clock::seconds_to_units(double seconds) const {
    // Written as a negation so that NaN gives 0 too.
    if (!(seconds > 0)) return 0;
    double units = seconds * static_cast<double>(fps_) * static_cast<double>(kUnitsPerFrame);
    // Below the int64_t maximum of about 9.2e18, so rounding cannot overflow.
    constexpr double kForever = 4e18;
    return units >= kForever ? static_cast<int64_t>(kForever) : std::llround(units);
}

TimeHold Clock::hold(std::string_view reason) {
    uint64_t id = next_hold_++;
    holds_.push_back({id, std::string(reason)});
    return TimeHold(*this, id);
}

void Clock::release(uint64_t id) {
    std::erase_if(holds_, [&](const Hold& h) { return h.id == id; });
}

std::vector<std::string> Clock::hold_reasons() const {
    std::vector<std::string> out;
    for (const auto& h : holds_) out.push_back(h.reason);
    return out;
}

}  // namespace engine
