/*
 * Requests gathered between frames become the state that game code reads. begin_frame moves the
 * pending pointer, touch and key values across once, while an axis changes as soon as it is set.
 */
#include "platform/engine/input.h"

#include <algorithm>

#include "platform/engine/hot.h"

namespace engine {

void Input::set_axis(std::string_view name, float v) {
    v = std::clamp(v, -1.0f, 1.0f);
    if (name == "Horizontal") horizontal_ = v;
    else if (name == "Vertical") vertical_ = v;
}

float Input::axis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return 0;
}

THROTTLE_HOT void Input::begin_frame() {
    mouse_.went_down = pending_down_ && !mouse_.held;
    // A press and release between two frames still gives both edges: with held false and both
    // pending, went_down and went_up are true and held ends false.
    mouse_.went_up = pending_up_ && (mouse_.held || pending_down_);
    if (pending_down_) mouse_.held = true;
    if (pending_up_) mouse_.held = false;
    mouse_.x = pending_x_;
    pending_down_ = pending_up_ = false;
    touch_ = pending_touch_;
    pending_touch_ = {};
    keys_.swap(pending_keys_);
    pending_keys_.clear();
}

bool Input::key_pressed(std::string_view name) const {
    return std::find(keys_.begin(), keys_.end(), name) != keys_.end();
}

}  // namespace engine
