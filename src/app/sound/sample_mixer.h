#pragma once
// The game's sound mixed in the game's own code, for a front end whose audio
// asks for samples rather than playing clips itself (the web page's Web
// Audio): the music looped with a fade-in, the engines made on the fly, the
// tyres' squeal looped, and the effects on the voices left. Told the cues
// once a frame, asked for samples whenever the device wants them, both from
// one thread.

#include <array>
#include <cstdint>
#include <string>

#include "app/sound/engine_voice.h"
#include "app/sound/sound_director.h"
#include "app/sound/synth.h"

namespace sound {

class SoundBank;

class SampleMixer {
public:
    explicit SampleMixer(const SoundBank& bank);  // the bank must outlive the mixer

    void play(const Cues& cues);
    // Writes `frames` stereo frames into `out` (16-bit, interleaved, at kRate).
    // Silent cues stop everything where it is, as a paused device does.
    void render(int16_t* out, int frames);

    // Effects sounding at once; one more is not heard.
    static constexpr size_t kEffectVoices = 13;

private:
    struct Playing {
        const Clip* clip = nullptr;
        size_t at = 0;  // the next frame
        float gain = 0;
    };
    static void add(Playing& p, int16_t* out, int frames, bool loop, float from, float step);

    const SoundBank& bank_;
    bool silent_ = false;
    std::string music_;  // the theme's clip name now
    Playing theme_, squeal_;
    float theme_fade_ = 1;  // 0..1 of the music's gain, rising after a new theme starts
    std::array<Playing, kEffectVoices> effects_{};
    EngineVoices engines_;
};

}  // namespace sound
