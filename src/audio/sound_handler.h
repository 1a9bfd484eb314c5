#pragma once
// The main menu's sounds: its music and six effect sources, the two stored
// switches applied at start, and named sounds for every screen that asks.

#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/instance.h"

namespace audio {

class SoundHandler : public engine::Component {
    THROTTLE_CLASS(SoundHandler)
public:
    static void describe(engine::ClassBuilder<SoundHandler>& b);
    static inline engine::Instance<SoundHandler> sound_handler;

    engine::Ref<engine::AudioSource> background_music;
    engine::Ref<engine::AudioSource> button;
    engine::Ref<engine::AudioSource> back_button_sound;
    engine::Ref<engine::AudioSource> garage_back_sound;
    engine::Ref<engine::AudioSource> buy_success_sound;
    engine::Ref<engine::AudioSource> not_enough_coins_sound;
    engine::Ref<engine::AudioSource> cross_button_sound;

    void on_create() override;
    void on_start() override;

    // Names are exact: "button" is not "Button". Unknown names play nothing.
    void play_button_sound(const std::string& button_name);
    void mute_sound();
    void unmute_sound();
    void mute_music();
    void unmute_music();

private:
    void set_effects_volume(float volume);
};

// The menu sound handler of `world` plays `name`; a scene whose screens ask
// for sounds must hold one, so its absence is a scene fault.
void play_menu_sound(engine::WorldApi& world, const std::string& name);

}  // namespace audio
