/*
 * Adds tones one after another into a mono float buffer, then scales the finished mix into 16-bit
 * stereo. Several add_tones calls may share one buffer, since each adds to what is there and
 * lengthens it when needed. to_clip comes last because it sets the level from the loudest sample.
 */
#include "app/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace sound {

float wave_at(Wave w, float phase, Noise& noise) {
    constexpr float kTau = 6.2831853f;
    switch (w) {
        case Wave::Sine: return std::sin(kTau * phase);
        case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::Square: return phase < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw: return 2 * phase - 1;
        case Wave::Noise: return noise.next();
    }
    return 0;
}

void add_tones(std::vector<float>& mono, std::span<const Tone> tones) {
    // One generator serves the whole list: the same tones give the same samples, and a second
    // noise tone carries on the sequence.
    Noise noise;
    for (const Tone& t : tones) {
        const size_t first = static_cast<size_t>(t.start * kRate);
        const size_t count = static_cast<size_t>(t.length * kRate);
        if (mono.size() < first + count) mono.resize(first + count, 0.0f);
        float phase = 0;
        for (size_t i = 0; i < count; ++i) {
            float at = static_cast<float>(i) / static_cast<float>(count);
            float seconds = static_cast<float>(i) / kRate;
            float rise = t.attack > 0 ? std::min(1.0f, seconds / t.attack) : 1.0f;
            float fall = std::pow(1.0f - at, t.decay);
            float hz = t.from + (t.to - t.from) * at;
            mono[first + i] += wave_at(t.wave, phase, noise) * t.volume * rise * fall;
            // Summing the phase step by step keeps a glide free of jumps.
            phase += hz / kRate;
            phase -= std::floor(phase);
        }
    }
}

Clip to_clip(const std::vector<float>& mono, float peak) {
    float loudest = 0;
    for (float s : mono) loudest = std::max(loudest, std::abs(s));
    // With a loudest sample of 2 and a peak of 0.5 the scale is 8191.75; silence gets 0, avoiding
    // a division by zero.
    const float scale = loudest > 0 ? peak / loudest * 32767.0f : 0.0f;
    Clip clip;
    clip.samples.resize(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) {
        auto s = static_cast<int16_t>(std::lround(std::clamp(mono[i] * scale, -32767.0f, 32767.0f)));
        clip.samples[2 * i] = s;
        clip.samples[2 * i + 1] = s;
    }
    return clip;
}

}  // namespace sound
