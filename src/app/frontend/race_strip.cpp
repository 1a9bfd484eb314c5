/*
 * Turns race state into a 0..1 fraction and a clock text, clamping odd input rather than rejecting
 * it.
 */
#include "app/frontend/race_strip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace terminal {

float race_fraction(const racing::RacerView& r) {
    if (r.finished) return 1.0f;
    int laps = std::max(1, r.laps);
    // Laps completed: lap 2 of 3 at progress 0.5 gives (1 + 0.5) / 3 = 0.5.
    float lap = static_cast<float>(std::clamp(r.lap, 1, laps) - 1);
    return std::clamp((lap + std::clamp(r.lap_progress, 0.0f, 1.0f)) / static_cast<float>(laps), 0.0f, 1.0f);
}

std::string race_clock(float seconds) {
    // Written this way round so that NaN becomes 0 too.
    if (!(seconds > 0)) seconds = 0;
    // The small addition saves a tenth that float rounding left just short: 65.3 gives 653.
    int tenths = static_cast<int>(std::floor(seconds * 10.0f + 1e-3f));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return buf;
}

}  // namespace terminal
