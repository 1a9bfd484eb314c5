#pragma once
// The engine notes of the bikes in a race, made as they are heard: each voice
// a note whose pitch follows its bike's speed and throttle and whose tone
// grows harsher under load. The game sets each voice's target once a frame;
// the sound thread glides towards it sample by sample, so a change never clicks.

#include <array>
#include <cstdint>
#include <mutex>

namespace sound {

struct EngineTarget {
    float speed = 0;     // 0..1 of the bike's top speed
    float throttle = 0;  // 0..1
    float gain = 0;      // 0 silences the voice
};

class EngineVoices {
public:
    static constexpr size_t kVoices = 6;  // the player first, then the nearest rivals

    // From the game's thread.
    void set(const std::array<EngineTarget, kVoices>& targets);
    // From the sound thread: adds `frames` stereo frames into `out` (16-bit, interleaved).
    void render(int16_t* out, int frames);

    // The note's frequency for a bike at that speed and throttle, in hertz.
    static float pitch(float speed, float throttle);

private:
    struct Voice {
        float hz = 0, load = 0, gain = 0;
        float phase = 0;
    };
    std::mutex mutex_;
    std::array<EngineTarget, kVoices> targets_{};
    std::array<Voice, kVoices> voices_{};
};

}  // namespace sound
