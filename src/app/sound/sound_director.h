#pragma once
// What the game wants heard this frame, read from the world: the music its
// audio sources play (a theme by the `RaceMusic` or menu source's clip name),
// the effects they were asked to play since the last frame, and in a race
// each bike's engine and tyre squeal, and the race's moments the game tells
// (the countdown, GO, falls, laps and the finish). The global audio pause and the master volume silence all of
// it; a source's own volume (0 once the sound switch is off) silences that
// source; a paused race stops its engines.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/sound/engine_voice.h"
#include "platform/engine/events.h"
#include "platform/racekit/race_view.h"

namespace engine {
class AudioSource;
class WorldApi;
}  // namespace engine

namespace sound {

class SoundBank;

struct OneShot {
    std::string_view clip;  // valid until the next update
    float gain = 1;
};

struct Cues {
    bool silent = false;  // the global audio pause or a master volume of 0: nothing sounds
    std::string music;    // the theme's clip name; empty for none
    float music_gain = 0;
    std::array<EngineTarget, EngineVoices::kVoices> engines{};
    float squeal_gain = 0;
    std::vector<OneShot> shots;
};

class SoundDirector {
public:
    explicit SoundDirector(const SoundBank& bank) : bank_(bank) { cues_.shots.reserve(16); }

    const Cues& update(engine::WorldApi& world);

private:
    void listen_to_sources(engine::WorldApi& world, float master);
    void listen_to_race(engine::WorldApi& world, float master);
    // The race's moments (the countdown, GO, laps, falls, the finish) from the game's events.
    void race_stings(engine::WorldApi& world, const racekit::RacerView* me, float master);

    struct Heard {
        const engine::AudioSource* source = nullptr;
        uint32_t plays = 0;
    };
    const SoundBank& bank_;
    Cues cues_;
    std::vector<Heard> heard_, heard_before_;
    racekit::RaceView view_;
    engine::EventCursor seen_;
    bool started_ = false;
};

}  // namespace sound
