#pragma once
// Makes one audio source follow the stored music switch, every frame.

#include <cstdint>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"

namespace audio {

class BackGroundSound : public engine::Component {
    THROTTLE_CLASS(BackGroundSound)
public:
    static void describe(engine::ClassBuilder<BackGroundSound>& b);

    engine::Ref<engine::AudioSource> audio;

    void on_update() override;

private:
    int32_t play_ = 0;
    int32_t stored_ = 0;   // the music switch as last read
    uint64_t read_at_ = 0;  // the store's revision it was read at; 0: never read
};

}  // namespace audio
