#pragma once
// What the player does: set by the console or a front end for the next frame.
// A press or a button going down counts in the next frame only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct PointerState {
    bool held = false;
    bool went_down = false;  // this frame only
    bool went_up = false;    // this frame only
    float x = 0;
};

class Input {
public:
    // Requests, taking effect at the start of the next frame.
    void set_throttle(float t) { throttle_ = t < 0 ? 0 : (t > 1 ? 1 : t); }
    void set_brake(float b) { brake_ = b < 0 ? 0 : (b > 1 ? 1 : b); }
    // The rider's line: -1 moves right, 1 left, 0 holds it.
    void set_steer(float s) { steer_ = s < -1 ? -1 : (s > 1 ? 1 : s); }
    // A riding input given outright (the console's `input throttle 1`): a ride
    // ridden by its buttons hands over to the inputs even when no value changed.
    void ask_to_ride() { ++ride_asks_; }
    void mouse_down(float x) { pending_down_ = true; pending_x_ = x; }
    void mouse_move(float x) { pending_x_ = x; }
    void mouse_up() { pending_up_ = true; }
    void set_touch_supported(bool s) { touch_supported_ = s; }
    void touch_move(float dx, float dy) { pending_touch_ = {dx, dy}; }
    void set_axis(std::string_view name, float v);
    void press_key(std::string_view name) { pending_keys_.emplace_back(name); }

    // Called by the world at the start of each frame.
    void begin_frame();

    // What game code reads during the frame.
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    float steer() const { return steer_; }
    uint32_t ride_asks() const { return ride_asks_; }  // how often ask_to_ride was called
    const PointerState& mouse() const { return mouse_; }
    bool touch_supported() const { return touch_supported_; }
    Vec2 touch_delta() const { return touch_; }
    bool has_touch() const { return touch_supported_ && (touch_.x != 0 || touch_.y != 0); }
    float axis(std::string_view name) const;
    bool key_pressed(std::string_view name) const;

private:
    float throttle_ = 1;
    float brake_ = 0;
    float steer_ = 0;
    uint32_t ride_asks_ = 0;
    PointerState mouse_;
    bool pending_down_ = false, pending_up_ = false;
    float pending_x_ = 0;
    bool touch_supported_ = false;
    Vec2 touch_, pending_touch_;
    float horizontal_ = 0, vertical_ = 0;
    std::vector<std::string> keys_, pending_keys_;
};

}  // namespace engine
