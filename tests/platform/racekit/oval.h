#pragma once
// A stadium for tests: two straights of `straight` metres joined by two half
// circles of `radius`, ridden clockwise (bending right) from the middle of the
// left straight at the origin, heading +z.

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/math.h"

namespace racing_test {

inline std::vector<engine::Vec3> oval_points(float straight, float radius, float step = 5) {
    std::vector<engine::Vec3> pts;
    const float half = straight / 2, pi = std::numbers::pi_v<float>;
    auto line = [&](engine::Vec3 from, engine::Vec3 to) {
        int n = static_cast<int>(std::ceil((to - from).length() / (2 * step)));
        for (int i = 0; i < n; ++i) pts.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
    };
    auto arc = [&](float cx, float cz, float start) {
        int n = static_cast<int>(std::ceil(pi * radius / step));
        for (int i = 0; i < n; ++i) {
            float a = start + pi * static_cast<float>(i) / static_cast<float>(n);
            pts.push_back({cx + radius * std::sin(a), 0, cz + radius * std::cos(a)});
        }
    };
    line({0, 0, 0}, {0, 0, half});
    arc(radius, half, -pi / 2);
    line({2 * radius, 0, half}, {2 * radius, 0, -half});
    arc(radius, -half, pi / 2);
    line({0, 0, -half}, {0, 0, 0});
    return pts;
}

}  // namespace racing_test
