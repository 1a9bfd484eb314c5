#pragma once
// The game's sound, for a front end: made at start-up, then told once a frame
// what the world is doing. With no audio device the game runs silent and says
// so once, on standard error.
//
//   sound::GameSound sound;
//   ... every frame: sound.update(world);

#include <memory>

namespace engine {
class WorldApi;
}

namespace sound {

class SoundBank;
class SoundDirector;
class Mixer;

class GameSound {
public:
    GameSound();
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    void update(engine::WorldApi& world);
    bool heard() const { return mixer_ != nullptr; }

private:
    // In this order, so the mixer, which plays from the bank's samples, goes first.
    std::unique_ptr<SoundBank> bank_;
    std::unique_ptr<SoundDirector> director_;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace sound
