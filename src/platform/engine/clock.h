#pragma once
// The fixed frame clock and game time.
//
// Frame F is at real time F/fps. Game time is kept in integer units,
// kUnitsPerFrame to a frame at time scale 1, so waits are exact. The time scale
// has two owners kept apart: the game sets its own (pause 0, slow motion 0.4,
// 1), and front ends and overlays take holds, which stop game time while any is
// taken and hand the game's own scale back, untouched, when the last goes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int64_t kUnitsPerFrame = 1'000'000;
inline constexpr float kMaxTimeScale = 100.0f;

class Clock;

// A hold on game time, released when it goes (or on release()). Movable, not
// copyable; it must not outlive the clock it holds.
class TimeHold {
public:
    TimeHold() = default;
    TimeHold(TimeHold&& o) noexcept;
    TimeHold& operator=(TimeHold&& o) noexcept;
    TimeHold(const TimeHold&) = delete;
    TimeHold& operator=(const TimeHold&) = delete;
    ~TimeHold() { release(); }

    void release();
    bool held() const { return clock_ != nullptr; }

private:
    friend class Clock;
    TimeHold(Clock& clock, uint64_t id) : clock_(&clock), id_(id) {}
    Clock* clock_ = nullptr;
    uint64_t id_ = 0;
};

class Clock {
public:
    explicit Clock(int fps) : fps_(fps > 0 ? fps : 60) {}
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // One frame: real time moves on by one frame, game time by the scale.
    void advance();

    int fps() const { return fps_; }
    int64_t frame_count() const { return frame_; }
    double real_time() const { return static_cast<double>(real_units_) / (kUnitsPerFrame * fps_); }
    double game_time() const { return static_cast<double>(game_units_) / (kUnitsPerFrame * fps_); }
    int64_t game_units() const { return game_units_; }
    // Negative and not-a-number durations are over at once; endless ones stay
    // endless without overflowing the clock.
    int64_t seconds_to_units(double seconds) const;

    // The scale game time runs at: 0 while any hold is taken, else the game's own.
    float time_scale() const { return holds_.empty() ? own_scale_ : 0.0f; }
    // The game's own scale, whatever holds are taken.
    float own_time_scale() const { return own_scale_; }
    // Negative or not-a-number scales stop time; very large ones are capped.
    void set_time_scale(float s) { own_scale_ = !(s > 0) ? 0.0f : (s > kMaxTimeScale ? kMaxTimeScale : s); }
    float delta_time() const { return time_scale() / static_cast<float>(fps_); }
    float unscaled_delta_time() const { return 1.0f / static_cast<float>(fps_); }

    // Stops game time until the returned hold goes; the reason names who holds it.
    [[nodiscard]] TimeHold hold(std::string_view reason);
    std::vector<std::string> hold_reasons() const;

private:
    friend class TimeHold;
    struct Hold {
        uint64_t id;
        std::string reason;
    };
    void release(uint64_t id);

    int fps_;
    int64_t frame_ = 0;
    int64_t real_units_ = 0;
    int64_t game_units_ = 0;
    float own_scale_ = 1;
    std::vector<Hold> holds_;
    uint64_t next_hold_ = 1;
};

}  // namespace engine
