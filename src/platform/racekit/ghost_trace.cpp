/*
 * Records a lap as evenly timed samples, looks up places and times in it, and turns it into text
 * and back. The recorder fills in samples between frames by interpolation and swaps a finished lap
 * into its best when it is faster. at and time_at are opposite lookups over the same samples, and
 * both treat the finish as one extra point at the lap time and track length. The decoder accepts
 * just the sample count that the lap time implies, which is also the count the recorder requires
 * of a whole lap.
 */
#include "platform/racekit/ghost_trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/engine/hot.h"

namespace racekit {

namespace {

constexpr std::string_view kMagic = "throttle ghost ";
constexpr size_t kLongestName = 64;
constexpr float kWidest = 50;  // metres aside a sample may be: wider than any track
constexpr size_t kSampleBytes = 4;
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Samples a lap of `seconds` holds: one at each tenth from the line to its end.
size_t sample_count(float seconds) {
    // A lap of 71.23 s gives floor(712.3) + 1 = 713, the extra one being the sample at time 0.
    return seconds >= 0 ? static_cast<size_t>(std::floor(seconds * kGhostRate)) + 1 : 0;
}

float sample_time(size_t k) { return static_cast<float>(k) / kGhostRate; }

GhostSample between(const GhostSample& a, const GhostSample& b, float share) {
    return {a.distance + (b.distance - a.distance) * share, a.lateral + (b.lateral - a.lateral) * share};
}

// Nine digits read back to the same float.
std::string number_text(float v) {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return std::string(buf, static_cast<size_t>(std::max(n, 0)));
}

void put_base64(std::string& out, const std::vector<uint8_t>& bytes) {
    // Three bytes make 24 bits, written as four groups of six. A missing byte counts as zero bits
    // and its character becomes '=': a single sample is 4 bytes, so it takes 8 characters ending
    // in "==".
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kBase64[n >> 18 & 63];
        out += kBase64[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kBase64[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
    }
}

std::optional<std::vector<uint8_t>> read_base64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int pad = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            size_t v = kBase64.find(c);
            bool last_quad = i + 4 == text.size();
            // Padding may stand only in the last two places of the final group, and a third-place
            // '=' needs another after it. Once one '=' is seen, an ordinary character is refused.
            if (c == '=' && last_quad && j >= 2 && (j == 3 || text[i + 3] == '=')) {
                ++pad;
                v = 0;
            } else if (v == std::string_view::npos || pad > 0) {
                return std::nullopt;
            }
            n = n << 6 | static_cast<uint32_t>(v);
        }
        out.push_back(static_cast<uint8_t>(n >> 16));
        // One '=' means the group holds two bytes, two mean it holds one.
        if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

// The text a line holds after `word` and a space, and the rest after the line.
std::optional<std::string_view> take_line(std::string_view& text, std::string_view word) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The line is consumed even when its word turns out wrong. An empty `word` accepts whatever
    // the line holds, so that call always returns a value.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!word.empty()) {
        // The length test comes first so that reading the character after the word stays within
        // the line.
        if (line.size() <= word.size() || line.substr(0, word.size()) != word || line[word.size()] != ' ')
            return std::nullopt;
        line.remove_prefix(word.size() + 1);
    }
    return line;
}

// A plain decimal number and nothing else: no sign, spaces, hexadecimal or words.
std::optional<float> read_float(std::string_view text) {
    if (text.empty() || text.size() > 24 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == '-'; }))
        return std::nullopt;
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    // Stopping early means something was left over, as with "1.2.3", which strtof reads only as
    // far as 1.2.
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<size_t> read_count(std::string_view text) {
    size_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Refuses an empty text, a sign, trailing characters and a number too large for size_t.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

bool plain_name(std::string_view name) {
    if (name.empty() || name.size() > kLongestName) return false;
    // A line break in a name would split its line in the text form. The cast keeps bytes above
    // 0x7f, as in UTF-8 names, from looking negative and being refused.
    return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool fail(std::string& why, std::string what) {
    why = std::move(what);
    return false;
}

}  // namespace

GhostSample quantized(float distance, float lateral) {
    // The same steps encode_ghost writes: 12.34 m along becomes 12.3.
    return {std::round(distance * 10) / 10, std::round(lateral * 100) / 100};
}

float GhostTrace::time_at(float distance) const {
    if (samples.empty()) return 0;
    // The binary search needs distances that never decrease. It finds the first sample at or past
    // `distance`, and the time is interpolated from the one before: with samples at 0, 2 and 5 m,
    // 3.5 m lies halfway between 0.1 s and 0.2 s, giving 0.15 s.
    auto it = std::lower_bound(samples.begin(), samples.end(), distance,
                               [](const GhostSample& s, float d) { return s.distance < d; });
    size_t k = static_cast<size_t>(it - samples.begin());
    if (k == 0) return 0;
    const GhostSample& a = samples[k - 1];
    float from = sample_time(k - 1);
    float to = k < samples.size() ? sample_time(k) : lap;
    float end = k < samples.size() ? samples[k].distance : track_length;
    // Happens past the last sample when that sample already lies at the track's length: there is
    // no stretch to divide by, so the answer is the lap time.
    if (!(end > a.distance)) return std::min(to, lap);
    return std::min(from + (to - from) * std::clamp((distance - a.distance) / (end - a.distance), 0.0f, 1.0f), lap);
}

GhostSample GhostTrace::at(float seconds) const {
    if (samples.empty()) return {};
    // Written as a negation so that a time that is not a number also gives the first sample.
    if (!(seconds > 0)) return samples.front();
    if (seconds >= lap) return {track_length, samples.back().lateral};
    // The last stretch is usually shorter than a tenth: in a lap of 71.23 s, 71.21 s falls in the
    // one from sample 712 at 71.2 s to the finish.
    size_t k = std::min(static_cast<size_t>(seconds * kGhostRate), samples.size() - 1);
    const GhostSample& a = samples[k];
    float from = sample_time(k);
    bool last = k + 1 >= samples.size();
    GhostSample b = last ? GhostSample{track_length, a.lateral} : samples[k + 1];
    float to = last ? lap : sample_time(k + 1);
    // A lap ending exactly on a tenth leaves the last stretch no time, and dividing by it must be
    // avoided.
    return to > from ? between(a, b, std::clamp((seconds - from) / (to - from), 0.0f, 1.0f)) : a;
}

std::string encode_ghost(const GhostTrace& trace) {
    std::vector<uint8_t> bytes;
    bytes.reserve(trace.samples.size() * kSampleBytes);
    for (const GhostSample& s : trace.samples) {
        auto along = static_cast<uint16_t>(std::clamp(std::lround(s.distance * 10), 0L, 65535L));
        // The signed value's bits are kept in an unsigned type for splitting: -1.50 m is -150, or
        // 0xFF6A, stored as 6A then FF. Values beyond 16 bits are clamped rather than wrapped.
        auto aside = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(std::lround(s.lateral * 100), -32768L, 32767L)));
        for (uint16_t v : {along, aside}) {
            bytes.push_back(static_cast<uint8_t>(v & 0xff));
            bytes.push_back(static_cast<uint8_t>(v >> 8));
        }
    }
    std::string out;
    out.reserve(96 + bytes.size() * 4 / 3 + 4);
    out += kMagic;
    out += std::to_string(kGhostVersion);
    out += "\ntrack " + trace.track;
    out += "\nlength " + number_text(trace.track_length);
    out += "\nlap " + number_text(trace.lap);
    out += "\nsamples " + std::to_string(trace.samples.size());
    out += '\n';
    put_base64(out, bytes);
    out += '\n';
    return out;
}

bool decode_ghost(std::string_view text, GhostTrace& out, std::string& why) {
    if (text.empty()) return fail(why, "the ghost is empty");
    if (text.size() > kGhostMaxText)
        return fail(why, "the ghost is too large (" + std::to_string(text.size()) + " bytes; a ghost is at most " +
                             std::to_string(kGhostMaxText) + ")");
    if (text.substr(0, kMagic.size()) != kMagic) return fail(why, "not a ghost of this game");
    std::string_view rest = text.substr(kMagic.size());
    std::string_view version_text = *take_line(rest, "");
    auto version = read_count(version_text);
    if (!version) return fail(why, "not a ghost of this game");
    // Checked before the other fields, so another version is reported as such and not as damage.
    if (*version != static_cast<size_t>(kGhostVersion))
        return fail(why, "a ghost of version " + std::string(version_text) + "; this game reads version " +
                             std::to_string(kGhostVersion));

    const std::string cut = "the ghost is cut short or damaged";
    auto name = take_line(rest, "track");
    if (!name || !plain_name(*name)) return fail(why, cut + " (its track)");
    auto length_text = take_line(rest, "length");
    auto length = length_text ? read_float(*length_text) : std::nullopt;
    if (!length || !(*length >= 10 && *length <= kGhostLongestTrack)) return fail(why, cut + " (its track's length)");
    auto lap_text = take_line(rest, "lap");
    auto lap = lap_text ? read_float(*lap_text) : std::nullopt;
    if (!lap || !(*lap > 0 && *lap <= kGhostLongestLap)) return fail(why, cut + " (its lap time)");
    auto count_text = take_line(rest, "samples");
    auto count = count_text ? read_count(*count_text) : std::nullopt;
    // Since the lap is at most 600 s, this also limits the count to 6001 before it is multiplied
    // or used to reserve memory.
    if (!count || *count != sample_count(*lap)) return fail(why, cut + " (its samples do not fit its lap)");
    // The encoder ends with a line break, so a text without one has lost its end. It must go
    // before decoding, as base64 here allows no line breaks.
    if (rest.empty() || rest.back() != '\n') return fail(why, cut);
    rest.remove_suffix(1);
    auto bytes = read_base64(rest);
    if (!bytes || bytes->size() != *count * kSampleBytes) return fail(why, cut + " (its samples)");

    // Built aside and moved into `out` only after the last sample passes, so a refusal leaves
    // `out` as it was.
    GhostTrace t;
    t.track = std::string(*name);
    t.track_length = *length;
    t.lap = *lap;
    t.samples.reserve(*count);
    const std::vector<uint8_t>& b = *bytes;
    for (size_t i = 0; i < b.size(); i += kSampleBytes) {
        auto along = static_cast<uint16_t>(b[i] | b[i + 1] << 8);
        auto aside = static_cast<int16_t>(static_cast<uint16_t>(b[i + 2] | b[i + 3] << 8));
        GhostSample s{static_cast<float>(along) / 10, static_cast<float>(aside) / 100};
        // Equal distances are fine, as for a bike standing still, but a step back would break the
        // search in time_at.
        bool backwards = !t.samples.empty() && s.distance < t.samples.back().distance;
        // The extra decimetre allows for rounding: on a track of 1854.96 m, a sample at the line
        // is kept as 1855.0.
        if (backwards || s.distance > t.track_length + 0.1f || std::fabs(s.lateral) > kWidest)
            return fail(why, cut + " (a sample off the track)");
        t.samples.push_back(s);
    }
    out = std::move(t);
    return true;
}

GhostRecorder::GhostRecorder() {
    // Both need the full room because end_lap swaps their buffers, and the next lap is recorded
    // into the old best's.
    lap_.samples.reserve(kGhostMaxSamples);
    best_.samples.reserve(kGhostMaxSamples);
}

void GhostRecorder::start_lap(float lateral) {
    lap_.samples.clear();
    riding_ = true;
    last_time_ = 0;
    last_ = quantized(0, lateral);
    // Sample 0 is placed here, so the next one falls due at 0.1 s.
    lap_.samples.push_back(last_);
}

void GhostRecorder::push(const GhostSample& s) {
    if (lap_.samples.size() >= kGhostMaxSamples) {
        // With riding_ off, ride ignores the rest of the lap, the loop in sample_to stops, and
        // end_lap does not count the lap as whole.
        riding_ = false;  // too long a lap for a ghost
        return;
    }
    lap_.samples.push_back(quantized(s.distance, s.lateral));
}

THROTTLE_HOT void GhostRecorder::sample_to(float seconds, const GhostSample& now) {
    // A slow frame can owe several samples: one from 0.05 s to 0.25 s yields those at 0.1 s and
    // 0.2 s, at shares 0.25 and 0.75 of the way. ride calls this before it updates last_ and
    // last_time_, and only when time has moved on, so the divisor is above zero.
    for (size_t k = lap_.samples.size(); riding_ && due(k, seconds); k = lap_.samples.size())
        push(between(last_, now, (sample_time(k) - last_time_) / (seconds - last_time_)));
}

bool GhostRecorder::end_lap(float seconds, float length, float lateral) {
    // Adds the samples still due up to the finish, taking the bike to be exactly at `length` then.
    ride(seconds, length, lateral);
    bool whole = riding_ && seconds <= kGhostLongestLap && lap_.samples.size() == sample_count(seconds);
    riding_ = false;
    // A sample landing on the line itself reads as the lap's end, not its start.
    for (GhostSample& s : lap_.samples) s.distance = std::min(s.distance, length);
    // An equal time keeps the earlier lap.
    if (!whole || (best_.lap > 0 && best_.lap <= seconds)) return false;
    lap_.lap = seconds;
    lap_.track_length = length;
    // Trades buffers instead of copying; start_lap clears the old samples left in lap_.
    std::swap(lap_.samples, best_.samples);
    best_.lap = lap_.lap;
    best_.track_length = length;
    return true;
}

}  // namespace racekit
