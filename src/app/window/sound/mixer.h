#pragma once
// The game's sound on the computer's audio device, through SDL_mixer: the
// music on a channel of its own, the engines made on the fly on another, the
// tyres' squeal looped on a third, and the effects on the rest.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/sound/engine_voice.h"
#include "app/sound/sound_director.h"

struct Mix_Chunk;

namespace sound {

class SoundBank;

class Mixer {
public:
    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    // Opens the audio device and readies the bank's clips (the bank must
    // outlive the mixer); false, with the reason, when there is no device.
    bool open(const SoundBank& bank, std::string& why);
    void play(const Cues& cues);

private:
    static void make_engines(int channel, void* stream, int bytes, void* self);
    Mix_Chunk* chunk(const std::vector<std::pair<std::string_view, Mix_Chunk*>>& from, std::string_view name) const;
    void loop_on(int channel, Mix_Chunk* what, float gain);

    bool open_ = false;
    std::vector<std::pair<std::string_view, Mix_Chunk*>> effects_, themes_;
    std::vector<int16_t> silence_;
    Mix_Chunk* silent_ = nullptr;
    Mix_Chunk* squeal_ = nullptr;
    EngineVoices engines_;
    std::string music_;  // the theme on its channel now
};

}  // namespace sound
