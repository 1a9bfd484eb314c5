#pragma once
// A picture's pixels copied turned and scaled into another's, nearest pixel:
// what a backend with the pixels at hand does for Canvas::draw_image_turned.
// Pure.

#include <cstdint>

#include "app/window/canvas.h"

namespace window {

// 32-bit pixels, `pitch` pixels from one row to the next.
struct PixelsIn {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};
struct PixelsOut {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// Fills `to` with `from` turned anticlockwise by `turn` radians and scaled by
// `zoom` (pixels of `to` a pixel of `from`), `from`'s point `at` on the middle
// of `to`; `past` where `to` reaches beyond `from`. A step right on `to` is a
// step of (cos turn, sin turn) / zoom on `from`, a step down (-sin turn, cos turn) / zoom.
void copy_turned(const PixelsIn& from, Point at, float zoom, float turn, const PixelsOut& to, uint32_t past);

}  // namespace window
