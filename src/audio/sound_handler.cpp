/*
 * Claims the shared instance on creation, applies the stored sound and music switches at start,
 * then plays effects on request by name. One table of names and members drives field binding, name
 * lookup and volume changes, so an effect added to it reaches all three. Effects are muted through
 * their volume, while music is stopped and played outright.
 */
#include "audio/sound_handler.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/engine/world_api.h"
#include "progress/keys.h"

namespace audio {

namespace {

using Source = engine::Ref<engine::AudioSource> SoundHandler::*;

// Effect sources by the names screens ask for, in the order muting walks them.
const std::array<std::pair<std::string_view, Source>, 6> kEffects{{
    {"Button", &SoundHandler::button},
    {"BackButtonSound", &SoundHandler::back_button_sound},
    {"GarrageBackSound", &SoundHandler::garage_back_sound},
    {"BuySuccessSound", &SoundHandler::buy_success_sound},
    {"NotEnoughCoinsSound", &SoundHandler::not_enough_coins_sound},
    {"CrossButtonSound", &SoundHandler::cross_button_sound},
}};

}  // namespace

void SoundHandler::describe(engine::ClassBuilder<SoundHandler>& b) {
    b.static_field("_soundhandler", &SoundHandler::sound_handler);
    b.field("BackGroundMusic", &SoundHandler::background_music);
    // Passing data() as a plain C string works because each name views a whole literal, which ends
    // in a null; a view of part of a string would not.
    for (const auto& [name, source] : kEffects) b.field(name.data(), source);
    b.op("PlayButtonSound", &SoundHandler::play_button_sound);
    b.op("MuteSound", &SoundHandler::mute_sound);
    b.op("UnmuteSound", &SoundHandler::unmute_sound);
    b.op("MuteMusic", &SoundHandler::mute_music);
    b.op("UnmuteMusic", &SoundHandler::unmute_music);
}

void SoundHandler::on_create() {
    sound_handler.claim(*this);
}

void SoundHandler::on_start() {
    world().audio().paused = false;
    const auto& prefs = world().store();
    // Any value but 0 counts as on, so a stored 2 gives volume 1.
    if (progress::keys::SoundSetting.read(prefs) != 0) unmute_sound();
    else mute_sound();
    if (progress::keys::MusicSetting.read(prefs) != 0) background_music->play();
    else background_music->stop();
}

void SoundHandler::play_button_sound(const std::string& button_name) {
    for (const auto& [name, source] : kEffects)
        if (button_name == name) {
            (this->*source)->play();
            return;
        }
}

void SoundHandler::set_effects_volume(float volume) {
    // The pause is lifted even when muting: volume alone silences the effects, and a pause left by
    // SoundManager would hold the music too.
    world().audio().paused = false;
    for (const auto& effect : kEffects) (this->*effect.second)->volume = volume;
}

// Muted effects still play, silently; the music is left alone.
void SoundHandler::mute_sound() { set_effects_volume(0); }
void SoundHandler::unmute_sound() { set_effects_volume(1); }
void SoundHandler::mute_music() { background_music->stop(); }
void SoundHandler::unmute_music() { background_music->play(); }

void play_menu_sound(engine::WorldApi& world, const std::string& name) {
    SoundHandler::sound_handler.deref(world).play_button_sound(name);
}

THROTTLE_COMPONENT(SoundHandler)

}  // namespace audio
