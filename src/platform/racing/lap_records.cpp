/*
 * Keeps a best lap for each scene, as a number and as clock text, and formats race times as
 * minutes, seconds and tenths. A record that is absent, negative or not finite reads as 0, meaning
 * none yet.
 */
#include "platform/racing/lap_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace racing {

float stored_best_lap(const store::PreferenceStore& store, std::string_view scene) {
    float best = kBestLapKey.read(store, scene);
    return std::isfinite(best) && best > 0 ? best : 0;
}

bool record_lap(store::PreferenceStore& store, std::string_view scene, float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return false;
    float best = stored_best_lap(store, scene);
    // An equal time does not replace the record.
    if (best > 0 && best <= seconds) return false;
    kBestLapKey.write(store, scene, seconds);
    kBestLapTextKey.write(store, scene, race_clock_text(seconds));
    return true;
}

int write_race_clock(char* out, size_t size, float seconds) {
    // A hair of slack: 180 frames of 1/60 s read 3.0 s, not 2.9.
    float s = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, 5999.0f) : 0.0f;
    // The cast truncates: 59.96 s becomes 599 tenths and reads 00:59.9.
    int32_t tenths = static_cast<int32_t>(s * 10 + 1e-3f);
    int n = std::snprintf(out, size, "%02d:%02d.%d", static_cast<int>(tenths / 600), static_cast<int>(tenths / 10 % 60),
                          static_cast<int>(tenths % 10));
    // snprintf returns the length it wanted, so this cuts it to what fits.
    return std::clamp(n, 0, static_cast<int>(size) - 1);
}

std::string race_clock_text(float seconds) {
    char buf[16];
    int n = write_race_clock(buf, sizeof buf, seconds);
    return std::string(buf, static_cast<size_t>(n));
}

}  // namespace racing
