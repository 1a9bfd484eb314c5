/*
 * Mixes the looped theme, the looped squeal, one-shot effects and the engine voices into one
 * stereo buffer. Each play() sets gains and targets and starts new clips; each render() clears the
 * buffer and adds the sources in turn, moving every clip's position on. Silent cues leave all
 * positions untouched, and a theme change is taken up with the next cues that are not silent.
 */
#include "app/sound/sample_mixer.h"

#include <algorithm>
#include <cstring>

#include "app/sound/sound_bank.h"

namespace sound {
namespace {

// A new theme rises over this long, as the window's does.
constexpr float kFadeSeconds = 0.4f;

// The sum is made in 32 bits and limited here, so loud mixes flatten instead of wrapping round to
// the other sign.
int16_t clipped(int32_t s) { return static_cast<int16_t>(std::clamp(s, -32767, 32767)); }

}  // namespace

SampleMixer::SampleMixer(const SoundBank& bank) : bank_(bank) { squeal_.clip = &bank_.effect(clips::kSqueal); }

void SampleMixer::play(const Cues& cues) {
    silent_ = cues.silent;
    if (silent_) return;
    if (cues.music != music_) {
        music_ = cues.music;
        // A name the bank has no music for gives a null clip, which add() skips.
        theme_ = {bank_.music(music_), 0, 0};
        theme_fade_ = 0;
    }
    theme_.gain = std::clamp(cues.music_gain, 0.0f, 1.0f);
    squeal_.gain = std::clamp(cues.squeal_gain, 0.0f, 1.0f);
    engines_.set(cues.engines);
    for (const OneShot& shot : cues.shots) {
        // A null clip marks a free voice; add() sets it when an effect has played out.
        auto free = std::find_if(effects_.begin(), effects_.end(), [](const Playing& p) { return !p.clip; });
        if (free != effects_.end()) *free = {&bank_.effect(shot.clip), 0, std::clamp(shot.gain, 0.0f, 1.0f)};
    }
}

// Adds what `p` plays next at its gain, or rising from `from` by `step` a frame up to its gain.
void SampleMixer::add(Playing& p, int16_t* out, int frames, bool loop, float from, float step) {
    if (!p.clip || p.clip->frames() == 0) return;
    const int16_t* samples = p.clip->samples.data();
    for (int i = 0; i < frames; ++i) {
        if (p.at >= p.clip->frames()) {
            if (!loop) {
                p.clip = nullptr;
                return;
            }
            p.at = 0;
        }
        const float gain = std::min(p.gain, from + step * static_cast<float>(i));
        for (size_t c = 0; c < 2; ++c) {
            int16_t& o = out[2 * static_cast<size_t>(i) + c];
            o = clipped(o + static_cast<int32_t>(static_cast<float>(samples[2 * p.at + c]) * gain));
        }
        ++p.at;
    }
}

void SampleMixer::render(int16_t* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
    if (silent_) return;
    const float fade_frames = kFadeSeconds * kRate;
    add(theme_, out, frames, true, theme_.gain * theme_fade_, theme_.gain / fade_frames);
    // Moves on only after the theme is mixed, so the next buffer starts at the gain this one
    // reached.
    theme_fade_ = std::min(1.0f, theme_fade_ + static_cast<float>(frames) / fade_frames);
    add(squeal_, out, frames, true, squeal_.gain, 0);
    for (Playing& effect : effects_) add(effect, out, frames, false, effect.gain, 0);
    engines_.render(out, frames);
}

}  // namespace sound
