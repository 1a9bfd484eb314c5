/*
 * Keeps each source's playing flag and start count, and logs starts by object name in the world's
 * shared audio state. Sources read the global pause and master volume from there when asked
 * whether they are audible.
 */
#include "platform/engine/audio.h"

#include "platform/engine/field_json.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hot.h"
#include "platform/engine/world_api.h"

namespace engine {

std::vector<std::string> AudioSystem::take_played() {
    std::vector<std::string> out;
    // Swapping empties the log, so each start is handed out once.
    out.swap(played);
    return out;
}

void AudioSource::describe(ClassBuilder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip);
    b.field("volume", &AudioSource::volume);
    b.field("loop", &AudioSource::loop);
    b.field("playOnAwake", &AudioSource::play_on_awake);
    b.field("playing", &AudioSource::playing_);
    b.op("Play", &AudioSource::play);
    b.op("Stop", &AudioSource::stop);
}

void AudioSource::play() {
    // Repeated requests to a running loop neither raise the count nor reach the log.
    if (loop && playing_) return;
    playing_ = true;
    ++plays_;
    world().audio().played.push_back(game_object().name());
}

THROTTLE_HOT void AudioSource::stop() { playing_ = false; }

bool AudioSource::audible() const {
    // Pausing or muting leaves the playing flag alone, so the source is audible again once that is
    // lifted.
    return playing_ && !world().audio().paused && volume > 0 && world().audio().master_volume > 0;
}

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

nlohmann::ordered_json AudioSource::describe() const { return {{"playing", playing_}, {"volume", float_json(volume)}}; }

void AudioSource::describe_into(nlohmann::ordered_json& object) const { object["audio"] = describe(); }

THROTTLE_COMPONENT(AudioSource)

}  // namespace engine
