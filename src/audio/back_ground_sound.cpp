#include "audio/back_ground_sound.h"

#include "platform/engine/world_api.h"
#include "progress/keys.h"

void BackGroundSound::describe(engine::ClassBuilder<BackGroundSound>& b) {
    b.field("audio", &BackGroundSound::audio);
    b.field("play", &BackGroundSound::play);
}

// Music counts as off here until a music switch has written the key. The
// store is read again only once something in it has changed.
void BackGroundSound::on_update() {
    const store::PreferenceStore& prefs = world().store();
    if (prefs.revision() != read_at_) {
        stored_ = progress::keys::MusicSetting.read(prefs, 0);
        read_at_ = prefs.revision();
    }
    play = stored_;
    if (play == 0) audio->Stop();
    else if (play == 1) audio->Play();
}

THROTTLE_COMPONENT(BackGroundSound)
