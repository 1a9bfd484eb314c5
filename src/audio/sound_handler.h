#pragma once
// The main menu's sounds: its music and six effect sources, the two stored
// switches applied at start, and named sounds for every screen that asks.

#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/instance.h"

class SoundHandler : public engine::Component {
    THROTTLE_CLASS(SoundHandler)
public:
    static void describe(engine::ClassBuilder<SoundHandler>& b);
    static inline engine::Instance<SoundHandler> _soundhandler;

    engine::Ref<engine::AudioSource> BackGroundMusic;
    engine::Ref<engine::AudioSource> Button;
    engine::Ref<engine::AudioSource> BackButtonSound;
    engine::Ref<engine::AudioSource> GarrageBackSound;
    engine::Ref<engine::AudioSource> BuySuccessSound;
    engine::Ref<engine::AudioSource> NotEnoughCoinsSound;
    engine::Ref<engine::AudioSource> CrossButtonSound;

    void on_create() override;
    void on_start() override;

    // Names are exact: "button" is not "Button". Unknown names play nothing.
    void PlayButtonSound(const std::string& btnName);
    void MuteSound();
    void UnmuteSound();
    void MuteMusic();
    void UnmuteMusic();

private:
    void set_effects_volume(float volume);
};

// The menu sound handler of `world` plays `name`; a scene whose screens ask
// for sounds must hold one, so its absence is a scene fault.
void play_menu_sound(engine::WorldApi& world, const std::string& name);
