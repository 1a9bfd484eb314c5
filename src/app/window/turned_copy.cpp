#include "app/window/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace window {
namespace {

constexpr double kOne = 65536;  // fixed point: 16 bits of fraction

// Where along a row a coordinate `start + x * step` stays within [0, limit):
// narrows [lo, hi) to it, a quarter of a picture's pixel and a pixel short at
// each end, well clear of what the fixed point's rounding could add up to.
void narrow_to_inside(double start, double step, double limit, int& lo, int& hi) {
    if (step == 0) {
        if (!(start >= 1 && start < limit - 1)) hi = lo;
        return;
    }
    double a = -start / step, b = (limit - start) / step;
    if (!std::isfinite(a) || !std::isfinite(b)) {
        hi = lo;
        return;
    }
    if (a > b) std::swap(a, b);
    const double clear = 1 + 0.25 / std::abs(step);
    // Kept within the row before they become whole pixels (a step of almost nothing goes far past it).
    const double first = lo, last = hi;
    a = std::clamp(std::ceil(a + clear), first, last);
    b = std::clamp(std::floor(b - clear), a, last);
    lo = static_cast<int>(a);
    hi = static_cast<int>(b);
}

}  // namespace

void copy_turned(const PixelsIn& from, Point at, float zoom, float turn, const PixelsOut& to, uint32_t past) {
    if (!to.pixels || to.width <= 0 || to.height <= 0) return;
    const bool usable = from.pixels && from.width > 0 && from.height > 0 && zoom > 0 && std::isfinite(zoom) &&
                        std::isfinite(turn) && std::isfinite(at.x) && std::isfinite(at.y);
    const double c = usable ? std::cos(static_cast<double>(turn)) / zoom : 0, s = usable ? std::sin(static_cast<double>(turn)) / zoom : 0;
    // The top left pixel's middle, from the middle of `to`.
    const double x0 = 0.5 - to.width / 2.0, y0 = 0.5 - to.height / 2.0;
    const double u_top = at.x + x0 * c - y0 * s, v_top = at.y + x0 * s + y0 * c;
    // Fixed point holds the picture's pixels to about 2^47 away: a view reaching
    // further (shrunk to almost nothing, or far off) shows no pixel of it.
    constexpr double kFar = 1e9;
    bool near = usable;
    for (double cx : {0.0, static_cast<double>(to.width)})
        for (double cy : {0.0, static_cast<double>(to.height)})
            near = near && std::abs(u_top + cx * c - cy * s) < kFar && std::abs(v_top + cx * s + cy * c) < kFar;
    const auto step_u = static_cast<int64_t>(std::llround(c * kOne)), step_v = static_cast<int64_t>(std::llround(s * kOne));
    for (int y = 0; y < to.height; ++y) {
        uint32_t* row = to.pixels + static_cast<ptrdiff_t>(y) * to.pitch;
        int lo = 0, hi = to.width;
        if (!near) {
            std::fill(row, row + to.width, past);
            continue;
        }
        const double row_u = u_top - s * y, row_v = v_top + c * y;
        narrow_to_inside(row_u, c, from.width, lo, hi);
        narrow_to_inside(row_v, s, from.height, lo, hi);
        const auto u0 = static_cast<int64_t>(std::llround(row_u * kOne)), v0 = static_cast<int64_t>(std::llround(row_v * kOne));
        // Near and past the picture's edges each pixel is checked; inside, none is.
        auto checked = [&](int first, int last) {
            int64_t u = u0 + step_u * first, v = v0 + step_v * first;
            for (int x = first; x < last; ++x, u += step_u, v += step_v) {
                const int64_t iu = u >> 16, iv = v >> 16;
                const bool inside = u >= 0 && v >= 0 && iu < from.width && iv < from.height;
                row[x] = inside ? from.pixels[iv * from.pitch + iu] : past;
            }
        };
        checked(0, lo);
        int64_t u = u0 + step_u * lo, v = v0 + step_v * lo;
        for (int x = lo; x < hi; ++x, u += step_u, v += step_v)
            row[x] = from.pixels[static_cast<ptrdiff_t>(v >> 16) * from.pitch + static_cast<ptrdiff_t>(u >> 16)];
        checked(hi, to.width);
    }
}

}  // namespace window
