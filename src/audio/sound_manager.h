#pragma once
// One on/off switch of the settings screen, drawn as an "on" and an "off"
// control. Key 1 is the sound effects, key 2 the music.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/widgets.h"
#include "platform/store/key.h"

namespace audio {

class SoundManager : public engine::Component {
    THROTTLE_CLASS(SoundManager)
public:
    static void describe(engine::ClassBuilder<SoundManager>& b);

    engine::Ref<engine::Button> on;
    engine::Ref<engine::Button> off;
    bool is_music = false;

    void on_start() override;
    // Pressing the "on" control switches the setting off, and the other way round.
    void on_button(int32_t key);
    void off_button(int32_t key);

private:
    void store_switch(const store::Key<int32_t>& key, const char* what, int32_t on);

    int32_t sound_setting_ = 0;
    int32_t music_setting_ = 0;
    int32_t index_ = 0;
};

}  // namespace audio
