/*
 * Stores a track's best lap as both a number and a clock text, and formats seconds in two clock
 * styles. Only the number is compared; the text is written from it for display. The buffer writers
 * do the formatting, and the string functions wrap them.
 */
#include "platform/racekit/lap_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace racekit {

float stored_best_lap(const store::PreferenceStore& store, std::string_view scene) {
    float best = kBestLapKey.read(store, scene);
    // A stored value that is not finite or not above zero counts as no lap, so the next valid lap
    // replaces it.
    return std::isfinite(best) && best > 0 ? best : 0;
}

bool record_lap(store::PreferenceStore& store, std::string_view scene, float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return false;
    float best = stored_best_lap(store, scene);
    // An equal time is not a new best.
    if (best > 0 && best <= seconds) return false;
    kBestLapKey.write(store, scene, seconds);
    // Written together with the number so the two keys agree.
    kBestLapTextKey.write(store, scene, race_clock_text(seconds));
    return true;
}

// Written digit by digit: the race display writes it ten times a second.
int write_race_clock(char* out, size_t size, float seconds) {
    if (size == 0) return 0;
    // A hair of slack: 180 frames of 1/60 s read 3.0 s, not 2.9.
    float s = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, 5999.0f) : 0.0f;
    int32_t tenths = static_cast<int32_t>(s * 10 + 1e-3f);
    // 75.3 s is 753 tenths: 1 minute, 75 % 60 = 15 seconds and 3 tenths, giving "01:15.3". The
    // clamp above keeps minutes to two digits.
    int32_t minutes = tenths / 600, secs = tenths / 10 % 60;
    const char text[] = {static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), ':',
                         static_cast<char>('0' + secs / 10),    static_cast<char>('0' + secs % 10),    '.',
                         static_cast<char>('0' + tenths % 10)};
    // A short buffer gets a cut text, with one place kept for the ending zero.
    size_t n = std::min(sizeof text, size - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
    return static_cast<int>(n);
}

int write_time_text(char* out, size_t size, float seconds) {
    if (size == 0) return 0;
    // A time that is not one (infinite, not a number) shows as an empty clock; within a day, no overflow.
    float s = std::isfinite(seconds) && seconds > 0 ? std::min(seconds, 86399.0f) : 0.0f;
    int32_t tenths = static_cast<int32_t>(s * 10 + 1e-3f);
    int32_t minutes = tenths / 600, secs = tenths / 10 % 60;
    char text[16];
    size_t n = 0;
    char digits[8];
    size_t d = 0;
    // Digits come out lowest first and are reversed below. The loop runs at least once, so 38.9 s
    // reads "0:38.9"; the limit of 86399 s gives 1439 minutes, so nine characters at most.
    do {
        digits[d++] = static_cast<char>('0' + minutes % 10);
        minutes /= 10;
    } while (minutes > 0);
    while (d > 0) text[n++] = digits[--d];
    for (char c : {':', static_cast<char>('0' + secs / 10), static_cast<char>('0' + secs % 10), '.',
                   static_cast<char>('0' + tenths % 10)})
        text[n++] = c;
    n = std::min(n, size - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
    return static_cast<int>(n);
}

std::string time_text(float seconds) {
    char buf[16];
    int n = write_time_text(buf, sizeof buf, seconds);
    return std::string(buf, static_cast<size_t>(n));
}

std::string race_clock_text(float seconds) {
    char buf[16];
    int n = write_race_clock(buf, sizeof buf, seconds);
    return std::string(buf, static_cast<size_t>(n));
}

}  // namespace racekit
