/*
 * Builds bank and mixer in locals and keeps them only once the device has opened, so a null mixer_
 * means silence and update does nothing.
 */
#include "app/window/sound/game_sound.h"

#include <cstdio>
#include <string>

#include "app/window/sound/mixer.h"
#include "app/sound/sound_bank.h"
#include "app/sound/sound_director.h"

namespace sound {

GameSound::GameSound() {
    auto bank = std::make_unique<SoundBank>();
    auto mixer = std::make_unique<Mixer>();
    std::string why;
    if (!mixer->open(*bank, why)) {
        std::fprintf(stderr, "throttle: no sound (%s); the game plays silent\n", why.empty() ? "no audio device" : why.c_str());
        return;
    }
    // The director refers to the bank itself, whose address stays the same when bank_ takes
    // ownership.
    director_ = std::make_unique<SoundDirector>(*bank);
    bank_ = std::move(bank);
    mixer_ = std::move(mixer);
}

GameSound::~GameSound() = default;

void GameSound::update(engine::WorldApi& world) {
    if (mixer_) mixer_->play(director_->update(world));
}

}  // namespace sound
