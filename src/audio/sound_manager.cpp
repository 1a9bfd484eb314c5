#include "audio/sound_manager.h"

#include "audio/sound_handler.h"
#include "platform/engine/events.h"
#include "platform/engine/world_api.h"
#include "progress/keys.h"

namespace {
constexpr int32_t kSoundKey = 1;
constexpr int32_t kMusicKey = 2;
}  // namespace

void SoundManager::describe(engine::ClassBuilder<SoundManager>& b) {
    b.field("ON", &SoundManager::ON);
    b.field("OFF", &SoundManager::OFF);
    b.field("Soundsetting", &SoundManager::Soundsetting);
    b.field("MusicSetting", &SoundManager::MusicSetting);
    b.field("isMusic", &SoundManager::isMusic);
    b.field("Index", &SoundManager::Index);
    b.op("ONButton", &SoundManager::ONButton);
    b.op("OFFButton", &SoundManager::OFFButton);
}

// Starting rewrites the stored switch, so any non-zero value becomes 1.
void SoundManager::on_start() {
    log().info("Sound is Being Called");
    const int32_t key = isMusic ? kMusicKey : kSoundKey;
    const auto& stored = isMusic ? progress::keys::MusicSetting : progress::keys::SoundSetting;
    if (stored.read(world().store()) != 0) OFFButton(key);
    else ONButton(key);
}

// A switch that moves is told; the start's rewrite of the same value is not.
void SoundManager::store_switch(const store::Key<int32_t>& key, const char* what, int32_t on) {
    auto& prefs = world().store();
    const bool moved = key.read(prefs) != on;
    key.write(prefs, on);
    if (moved) world().events().push(engine::changed(engine::Item::Setting, what, on));
}

void SoundManager::ONButton(int32_t key) {
    OFF->game_object().set_active(true);
    SoundHandler* handler = SoundHandler::_soundhandler.get(world());
    if (key == kMusicKey) {
        MusicSetting = 0;
        store_switch(progress::keys::MusicSetting, "Music", 0);
        log().info("Music Clicked");
        if (handler) handler->MuteMusic();
    } else if (key == kSoundKey) {
        Soundsetting = 0;
        store_switch(progress::keys::SoundSetting, "Sound", 0);
        log().info("Sound Clicked");
        // Without the menu's handler (another scene), silence everything.
        if (handler) handler->MuteSound();
        else world().audio().paused = true;
    }
    ON->game_object().set_active(false);
}

void SoundManager::OFFButton(int32_t key) {
    OFF->game_object().set_active(false);
    ON->game_object().set_active(true);
    SoundHandler* handler = SoundHandler::_soundhandler.get(world());
    if (key == kMusicKey) {
        MusicSetting = 1;
        store_switch(progress::keys::MusicSetting, "Music", 1);
        if (handler) handler->UnmuteMusic();
    } else if (key == kSoundKey) {
        Soundsetting = 1;
        store_switch(progress::keys::SoundSetting, "Sound", 1);
        if (handler) handler->UnmuteSound();
        else world().audio().paused = false;
    }
}

THROTTLE_COMPONENT(SoundManager)
