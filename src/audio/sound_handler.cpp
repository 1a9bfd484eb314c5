#include "audio/sound_handler.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/engine/world_api.h"
#include "progress/keys.h"

namespace {

using Source = engine::Ref<engine::AudioSource> SoundHandler::*;

// Effect sources by the names screens ask for, in the order muting walks them.
const std::array<std::pair<std::string_view, Source>, 6> kEffects{{
    {"Button", &SoundHandler::Button},
    {"BackButtonSound", &SoundHandler::BackButtonSound},
    {"GarrageBackSound", &SoundHandler::GarrageBackSound},
    {"BuySuccessSound", &SoundHandler::BuySuccessSound},
    {"NotEnoughCoinsSound", &SoundHandler::NotEnoughCoinsSound},
    {"CrossButtonSound", &SoundHandler::CrossButtonSound},
}};

}  // namespace

void SoundHandler::describe(engine::ClassBuilder<SoundHandler>& b) {
    b.static_field("_soundhandler", &SoundHandler::_soundhandler);
    b.field("BackGroundMusic", &SoundHandler::BackGroundMusic);
    for (const auto& [name, source] : kEffects) b.field(name.data(), source);
    b.op("PlayButtonSound", &SoundHandler::PlayButtonSound);
    b.op("MuteSound", &SoundHandler::MuteSound);
    b.op("UnmuteSound", &SoundHandler::UnmuteSound);
    b.op("MuteMusic", &SoundHandler::MuteMusic);
    b.op("UnmuteMusic", &SoundHandler::UnmuteMusic);
}

void SoundHandler::on_create() {
    _soundhandler.claim(*this);
}

void SoundHandler::on_start() {
    world().audio().paused = false;
    const auto& prefs = world().store();
    if (progress::keys::SoundSetting.read(prefs) != 0) UnmuteSound();
    else MuteSound();
    if (progress::keys::MusicSetting.read(prefs) != 0) BackGroundMusic->Play();
    else BackGroundMusic->Stop();
}

void SoundHandler::PlayButtonSound(const std::string& btnName) {
    for (const auto& [name, source] : kEffects)
        if (btnName == name) {
            (this->*source)->Play();
            return;
        }
}

void SoundHandler::set_effects_volume(float volume) {
    world().audio().paused = false;
    for (const auto& effect : kEffects) (this->*effect.second)->volume = volume;
}

// Muted effects still play, silently; the music is left alone.
void SoundHandler::MuteSound() { set_effects_volume(0); }
void SoundHandler::UnmuteSound() { set_effects_volume(1); }
void SoundHandler::MuteMusic() { BackGroundMusic->Stop(); }
void SoundHandler::UnmuteMusic() { BackGroundMusic->Play(); }

void play_menu_sound(engine::WorldApi& world, const std::string& name) {
    SoundHandler::_soundhandler.deref(world).PlayButtonSound(name);
}

THROTTLE_COMPONENT(SoundHandler)
