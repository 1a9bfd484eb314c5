#include "audio/back_ground_sound.h"

#include "platform/engine/world_api.h"
#include "progress/keys.h"

void BackGroundSound::describe(engine::ClassBuilder<BackGroundSound>& b) {
    b.field("audio", &BackGroundSound::audio);
    b.field("play", &BackGroundSound::play);
}

// Music counts as off here until a music switch has written the key.
void BackGroundSound::on_update() {
    play = progress::keys::MusicSetting.read(world().store(), 0);
    if (play == 0) audio->Stop();
    else if (play == 1) audio->Play();
}

THROTTLE_COMPONENT(BackGroundSound)
