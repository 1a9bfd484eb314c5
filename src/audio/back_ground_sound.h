#pragma once
// Makes one audio source follow the stored music switch, every frame.

#include <cstdint>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"

class BackGroundSound : public engine::Component {
    THROTTLE_CLASS(BackGroundSound)
public:
    static void describe(engine::ClassBuilder<BackGroundSound>& b);

    engine::Ref<engine::AudioSource> audio;

    void on_update() override;

private:
    int32_t play = 0;
};
