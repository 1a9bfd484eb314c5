#pragma once
// The game's sounds are made here, from code, when the game starts: tones and
// noise shaped by envelopes, mixed into a clip of 16-bit stereo samples. No
// sound is read from a file. Nothing here knows of SDL, so another front end
// can play the same clips.

#include <cstdint>
#include <span>
#include <vector>

namespace sound {

inline constexpr int kRate = 44100;  // samples a second, each a left and a right

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };

// One tone of a clip: a wave gliding from `from` to `to` hertz, rising over
// `attack` seconds and dying away over the rest of `length`.
struct Tone {
    float start = 0, length = 0.1f;  // seconds into the clip
    float from = 440, to = 440;      // hertz
    Wave wave = Wave::Sine;
    float volume = 0.5f;
    float attack = 0.004f;
    float decay = 1;  // the envelope's curve after the attack: 1 a straight fall, higher dies away sooner
};

// A clip: interleaved left, right samples.
struct Clip {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / 2; }
};

// Mixes the tones into one float buffer of `seconds` (mono), adding to what is there.
void add_tones(std::vector<float>& mono, std::span<const Tone> tones);

// A mono float buffer as a clip, scaled so its loudest sample reaches `peak` (of full scale).
Clip to_clip(const std::vector<float>& mono, float peak);

// A fixed sequence of noise, so every start of the game makes the same sounds.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x2545F491u) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// One cycle of a wave at phase 0..1.
float wave_at(Wave w, float phase, Noise& noise);

}  // namespace sound
