/*
 * Holds the canvas operations that need no backend of their own, built from rectangle arithmetic
 * and the virtual fill and draw_image. draw_image_about copies just the image pixels that show and
 * returns the area covered; draw_image_turned passes that area to around and fills what is left.
 */
#include "app/window/canvas.h"

#include <algorithm>
#include <cmath>

namespace window {

Rect intersection(const Rect& a, const Rect& b) {
    if (a.empty() || b.empty()) return {};
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::array<Rect, 4> around(const Rect& outer, const Rect& inner) {
    if (inner.empty()) return {outer, Rect{}, Rect{}, Rect{}};
    // The side bands are only as high as inner, so no two bands overlap. For a 100 x 100 outer at
    // 0,0 and a 30 x 40 inner at 10,20 they are 100 x 20, 100 x 40, 10 x 40 and 60 x 40.
    return {Rect{outer.x, outer.y, outer.w, inner.y - outer.y},
            Rect{outer.x, inner.y + inner.h, outer.w, outer.y + outer.h - inner.y - inner.h},
            Rect{outer.x, inner.y, inner.x - outer.x, inner.h},
            Rect{inner.x + inner.w, inner.y, outer.x + outer.w - inner.x - inner.w, inner.h}};
}

void Canvas::outline(const Rect& r, Colour c, int t) {
    fill({r.x, r.y, r.w, t}, c);
    fill({r.x, r.y + r.h - t, r.w, t}, c);
    // The sides leave out the corners already filled, so a see-through colour is not blended twice
    // there.
    fill({r.x, r.y + t, t, r.h - 2 * t}, c);
    fill({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

Rect Canvas::draw_image_about(const Image& image, Point at, float zoom, const Rect& to) {
    // Written as a negated test so that a NaN zoom is refused too.
    if (!(zoom > 0) || !std::isfinite(zoom) || !std::isfinite(at.x) || !std::isfinite(at.y)) return {};
    const float half_w = static_cast<float>(to.w) / 2 / zoom, half_h = static_cast<float>(to.h) / 2 / zoom;
    // The image's whole pixels that show (held near the image first: a point far off is no number of pixels).
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    Rect from{static_cast<int>(std::floor(std::clamp(at.x - half_w, -1.0f, w + 1))),
              static_cast<int>(std::floor(std::clamp(at.y - half_h, -1.0f, h + 1))), 0, 0};
    from.w = static_cast<int>(std::ceil(std::clamp(at.x + half_w, -1.0f, w + 1))) - from.x;
    from.h = static_cast<int>(std::ceil(std::clamp(at.y + half_h, -1.0f, h + 1))) - from.y;
    const Rect part = intersection(from, {0, 0, image.width(), image.height()});
    if (part.empty()) return {};
    const float mid_x = static_cast<float>(to.x) + static_cast<float>(to.w) / 2, mid_y = static_cast<float>(to.y) + static_cast<float>(to.h) / 2;
    const auto edge = [zoom](float mid, int pixel, float at_pixel) {
        return static_cast<int>(std::lround(mid + (static_cast<float>(pixel) - at_pixel) * zoom));
    };
    const int x0 = edge(mid_x, part.x, at.x), y0 = edge(mid_y, part.y, at.y);
    const Rect drawn{x0, y0, edge(mid_x, part.x + part.w, at.x) - x0, edge(mid_y, part.y + part.h, at.y) - y0};
    draw_image(image, part, drawn);
    // Whole image pixels can spill over the edge: with `to` 50 wide at 0, zoom 2 and at.x 30,
    // pixels 17 to 43 land on -1 to 51, so the result is cut back to 0 to 50.
    return intersection(drawn, to);
}

void Canvas::draw_image_turned(const Image& image, Point at, float zoom, float, const Rect& to, Colour past) {
    for (const Rect& r : around(to, draw_image_about(image, at, zoom, to)))
        if (!r.empty()) fill(r, past);
}

}  // namespace window
