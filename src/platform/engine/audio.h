#pragma once
// Audio sources and the global audio state (pause and master volume).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

struct AudioSystem {
    bool paused = false;       // pauses every source
    float master_volume = 1;
    std::vector<std::string> played;  // names of sources asked to play, for the console

    std::vector<std::string> take_played();
};

class AudioSource : public Component {
    THROTTLE_CLASS(AudioSource)
public:
    static void describe(ClassBuilder<AudioSource>& b);

    std::string clip;
    float volume = 1;
    bool loop = false;
    bool play_on_awake = false;

    // A looping source already playing keeps playing; any other request
    // (re)starts the source and is recorded.
    void play();
    void stop();
    bool playing() const { return playing_; }
    // How many times it has been (re)started: a front end that plays the sound
    // starts it once for each.
    uint32_t plays() const { return plays_; }
    // Heard: playing, not paused, volume above 0.
    bool audible() const;

    void on_enable() override;
    nlohmann::ordered_json describe() const override;
    void describe_into(nlohmann::ordered_json& object) const override;

private:
    bool playing_ = false;
    uint32_t plays_ = 0;
};

}  // namespace engine
