#pragma once
// The touch-input kit's facade: its virtual axes ("Horizontal", "Vertical",
// -1 to 1), the first touch's movement and key presses, read for this frame.

#include <string_view>

#include "platform/engine/input.h"

namespace kits {

class TouchInput {
public:
    explicit TouchInput(const engine::Input& input) : input_(input) {}
    float get_axis(std::string_view name) const { return input_.axis(name); }
    bool touch_supported() const { return input_.touch_supported(); }
    // The first touch's movement since the previous frame, in pixels.
    engine::Vec2 touch_delta() const { return input_.touch_delta(); }
    bool get_key_down(std::string_view key) const { return input_.key_pressed(key); }

private:
    const engine::Input& input_;
};

}  // namespace kits
