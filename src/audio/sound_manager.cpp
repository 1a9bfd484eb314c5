/*
 * Runs one settings switch, for sound or music as is_music selects. Start and presses share the
 * same two handlers, which set the visible control, the matching field, the stored value and the
 * live audio together. A SoundHandler, when the world has one, carries out the audio change;
 * without one, sound falls back to pausing the world's audio.
 */
#include "audio/sound_manager.h"

#include "audio/sound_handler.h"
#include "platform/engine/events.h"
#include "platform/engine/world_api.h"
#include "progress/keys.h"

namespace audio {

namespace {
constexpr int32_t kSoundKey = 1;
constexpr int32_t kMusicKey = 2;
}  // namespace

void SoundManager::describe(engine::ClassBuilder<SoundManager>& b) {
    b.field("ON", &SoundManager::on);
    b.field("OFF", &SoundManager::off);
    b.field("Soundsetting", &SoundManager::sound_setting_);
    b.field("MusicSetting", &SoundManager::music_setting_);
    b.field("isMusic", &SoundManager::is_music);
    b.field("Index", &SoundManager::index_);
    b.op("ONButton", &SoundManager::on_button);
    b.op("OFFButton", &SoundManager::off_button);
}

// Starting rewrites the stored switch, so any non-zero value becomes 1.
void SoundManager::on_start() {
    log().info("Sound is Being Called");
    const int32_t key = is_music ? kMusicKey : kSoundKey;
    const auto& stored = is_music ? progress::keys::MusicSetting : progress::keys::SoundSetting;
    // With is_music set and 5 stored, off_button(2) shows the "on" control and writes 1; as 5
    // differs from 1, that start also pushes a change event.
    if (stored.read(world().store()) != 0) off_button(key);
    else on_button(key);
}

// A switch that moves is told; the start's rewrite of the same value is not.
void SoundManager::store_switch(const store::Key<int32_t>& key, const char* what, int32_t on) {
    auto& prefs = world().store();
    // Compared before the write, since afterwards the two would always match. Going from 0 to 1
    // pushes an event; 1 to 1 writes without one.
    const bool moved = key.read(prefs) != on;
    key.write(prefs, on);
    if (moved) world().events().push(engine::changed(engine::Item::Setting, what, on));
}

// A key other than 1 or 2 swaps the controls but stores nothing. Music without a handler changes
// only the stored switch and its field, with no fallback pause.
void SoundManager::on_button(int32_t key) {
    off->game_object().set_active(true);
    SoundHandler* handler = SoundHandler::sound_handler.get(world());
    if (key == kMusicKey) {
        music_setting_ = 0;
        store_switch(progress::keys::MusicSetting, "Music", 0);
        log().info("Music Clicked");
        if (handler) handler->mute_music();
    } else if (key == kSoundKey) {
        sound_setting_ = 0;
        store_switch(progress::keys::SoundSetting, "Sound", 0);
        log().info("Sound Clicked");
        // Without the menu's handler (another scene), silence everything.
        if (handler) handler->mute_sound();
        else world().audio().paused = true;
    }
    on->game_object().set_active(false);
}

// Mirrors on_button. The pause set there without a handler is lifted here, either directly or by
// unmute_sound when a handler exists.
void SoundManager::off_button(int32_t key) {
    off->game_object().set_active(false);
    on->game_object().set_active(true);
    SoundHandler* handler = SoundHandler::sound_handler.get(world());
    if (key == kMusicKey) {
        music_setting_ = 1;
        store_switch(progress::keys::MusicSetting, "Music", 1);
        if (handler) handler->unmute_music();
    } else if (key == kSoundKey) {
        sound_setting_ = 1;
        store_switch(progress::keys::SoundSetting, "Sound", 1);
        if (handler) handler->unmute_sound();
        else world().audio().paused = false;
    }
}

THROTTLE_COMPONENT(SoundManager)

}  // namespace audio
