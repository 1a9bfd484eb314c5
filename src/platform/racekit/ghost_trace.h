#pragma once
// A ghost: one lap of a bike, as where it was along the lap (metres from the
// start line and from the centreline) ten times a second from the line, and
// the lap's time. The track's pose turns a sample into a place and heading.
//
// A trace is kept as a small text, the same in the store and in a ghost file:
//
//   throttle ghost 1
//   track Mountain Circuit
//   length 1855
//   lap 71.23
//   samples 713
//   <the samples: decimetres along (16 bits) and centimetres aside (16 bits),
//    little-endian, in base64>
//
// Reading one checks everything: a foreign, truncated, oversized or other
// version's text is refused with why, and nothing is read into the trace.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace racekit {

inline constexpr int32_t kGhostVersion = 1;
inline constexpr float kGhostRate = 10;          // samples a second
inline constexpr float kGhostLongestLap = 600;   // seconds; a longer lap leaves no ghost
inline constexpr size_t kGhostMaxSamples = static_cast<size_t>(kGhostLongestLap * kGhostRate) + 1;
inline constexpr float kGhostLongestTrack = 6000;  // metres: what 16 bits of decimetres hold, with room
inline constexpr size_t kGhostMaxText = 64 * 1024;  // bytes; a longest lap's text is about half

struct GhostSample {
    float distance = 0;  // metres round the lap, to the decimetre
    float lateral = 0;   // metres from the centreline, + left, to the centimetre
};

struct GhostTrace {
    std::string track;          // the track's name
    float track_length = 0;     // metres a lap, as the track had it when ridden
    float lap = 0;              // seconds
    std::vector<GhostSample> samples;  // at 0, 0.1, 0.2 … seconds into the lap

    bool empty() const { return samples.empty() || !(lap > 0); }
    // Seconds into the lap at which the ghost first reached `distance` round it.
    float time_at(float distance) const;
    // Where the ghost was `seconds` into its lap; at the line once its lap is done.
    GhostSample at(float seconds) const;
};

// A sample as it is kept: to the decimetre along and the centimetre aside.
GhostSample quantized(float distance, float lateral);

std::string encode_ghost(const GhostTrace& trace);
// Reads `text` into `out`; false with why (and `out` untouched) when it is not a ghost this game reads.
bool decode_ghost(std::string_view text, GhostTrace& out, std::string& why);

// Samples the lap being ridden into room reserved once, so a racing frame
// allocates nothing, and keeps the fastest whole lap of the ride.
class GhostRecorder {
public:
    GhostRecorder();
    // The bike crosses the line: a lap begins, at `lateral` from the centreline.
    void start_lap(float lateral);
    // The bike is `distance` round the lap, `seconds` into it. Most frames
    // come between two samples, and only note where the bike is.
    void ride(float seconds, float distance, float lateral) {
        if (!riding_ || !(seconds > last_time_)) return;
        if (due(lap_.samples.size(), seconds)) sample_to(seconds, {distance, lateral});
        last_time_ = seconds;
        last_ = {distance, lateral};
    }
    // The lap begun at the last start ends after `seconds` on a track of
    // `length`; kept when it is the ride's fastest. True when it was.
    bool end_lap(float seconds, float length, float lateral);
    // The ride's fastest whole lap, without its track's name; empty before one.
    const GhostTrace& best() const { return best_; }
    void clear_best() { best_.samples.clear(), best_.lap = 0; }

private:
    // Sample k falls due k / kGhostRate seconds into the lap.
    static bool due(size_t k, float seconds) { return seconds * kGhostRate >= static_cast<float>(k); }
    void sample_to(float seconds, const GhostSample& now);  // the samples due by `seconds`
    void push(const GhostSample& s);

    GhostTrace lap_, best_;
    bool riding_ = false;    // a lap has begun and fits the room
    float last_time_ = 0;    // the last ride() seen
    GhostSample last_;
};

}  // namespace racekit
