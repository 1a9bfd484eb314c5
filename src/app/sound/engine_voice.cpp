#include "app/sound/engine_voice.h"

#include <algorithm>
#include <cmath>

#include "app/sound/synth.h"

namespace sound {
namespace {

constexpr float kIdleHz = 42, kSpeedHz = 150, kThrottleHz = 16;
constexpr int kHarmonics = 6;
// How far a voice moves towards its target each sample: about 30 ms to settle.
constexpr float kGlide = 1.0f / (0.03f * kRate);

// A bike's note is its firing tone and harmonics, the high ones louder under
// load: a closed throttle hums, an open one snarls.
std::array<float, kHarmonics> harmonic_weights(float load) {
    std::array<float, kHarmonics> w;
    for (int k = 1; k <= kHarmonics; ++k) w[static_cast<size_t>(k - 1)] = 0.5f / std::pow(static_cast<float>(k), 1.9f - load);
    return w;
}

float engine_wave(float phase, const std::array<float, kHarmonics>& weights) {
    constexpr float kTau = 6.2831853f;
    float s = 0;
    for (int k = 1; k <= kHarmonics; ++k) s += std::sin(kTau * phase * static_cast<float>(k)) * weights[static_cast<size_t>(k - 1)];
    return s;
}

}  // namespace

float EngineVoices::pitch(float speed, float throttle) {
    return kIdleHz + kSpeedHz * std::pow(std::clamp(speed, 0.0f, 1.0f), 0.8f) + kThrottleHz * std::clamp(throttle, 0.0f, 1.0f);
}

void EngineVoices::set(const std::array<EngineTarget, kVoices>& targets) {
    std::lock_guard lock(mutex_);
    targets_ = targets;
}

void EngineVoices::render(int16_t* out, int frames) {
    std::array<EngineTarget, kVoices> targets;
    {
        std::lock_guard lock(mutex_);
        targets = targets_;
    }
    for (size_t v = 0; v < kVoices; ++v) {
        Voice& voice = voices_[v];
        const EngineTarget& t = targets[v];
        const float hz = pitch(t.speed, t.throttle);
        const float load = std::clamp(t.throttle * (1.0f - 0.4f * t.speed) + 0.2f * t.speed, 0.0f, 1.0f);
        // Louder with the throttle open and with speed.
        const float gain = t.gain * (0.45f + 0.35f * t.throttle + 0.2f * std::clamp(t.speed, 0.0f, 1.0f));
        if (voice.gain <= 0 && gain <= 0) continue;
        if (voice.hz <= 0) voice.hz = hz;
        // The tone changes slowly enough to follow a buffer at a time.
        voice.load += (load - voice.load) * std::min(1.0f, kGlide * static_cast<float>(frames));
        const auto weights = harmonic_weights(voice.load);
        for (int i = 0; i < frames; ++i) {
            voice.hz += (hz - voice.hz) * kGlide;
            voice.gain += (gain - voice.gain) * kGlide;
            if (voice.gain < 1e-4f && gain <= 0) voice.gain = 0;
            voice.phase += voice.hz / kRate;
            voice.phase -= std::floor(voice.phase);
            float s = engine_wave(voice.phase, weights) * voice.gain * 32767.0f;
            for (int c = 0; c < 2; ++c) {
                int16_t& o = out[2 * i + c];
                o = static_cast<int16_t>(std::clamp(static_cast<float>(o) + s, -32767.0f, 32767.0f));
            }
        }
    }
}

}  // namespace sound
