#include "audio/back_ground_sound.h"

#include "platform/engine/hot.h"
#include "platform/engine/world_api.h"
#include "progress/keys.h"

namespace audio {

void BackGroundSound::describe(engine::ClassBuilder<BackGroundSound>& b) {
    b.field("audio", &BackGroundSound::audio);
    b.field("play", &BackGroundSound::play_);
}

// Music counts as off here until a music switch has written the key. The
// store is read again only once something in it has changed.
THROTTLE_HOT void BackGroundSound::on_update() {
    const store::PreferenceStore& prefs = world().store();
    if (prefs.revision() != read_at_) {
        stored_ = progress::keys::MusicSetting.read(prefs, 0);
        read_at_ = prefs.revision();
    }
    play_ = stored_;
    if (play_ == 0) audio->stop();
    else if (play_ == 1) audio->play();
}

THROTTLE_COMPONENT(BackGroundSound)

}  // namespace audio
