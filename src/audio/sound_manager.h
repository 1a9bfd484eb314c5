#pragma once
// One on/off switch of the settings screen, drawn as an "on" and an "off"
// control. Key 1 is the sound effects, key 2 the music.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/widgets.h"
#include "platform/store/key.h"

class SoundManager : public engine::Component {
    THROTTLE_CLASS(SoundManager)
public:
    static void describe(engine::ClassBuilder<SoundManager>& b);

    engine::Ref<engine::Button> ON;
    engine::Ref<engine::Button> OFF;
    bool isMusic = false;

    void on_start() override;
    // Pressing the "on" control switches the setting off, and the other way round.
    void ONButton(int32_t key);
    void OFFButton(int32_t key);

private:
    void store_switch(const store::Key<int32_t>& key, const char* what, int32_t on);

    int32_t Soundsetting = 0;
    int32_t MusicSetting = 0;
    int32_t Index = 0;
};
