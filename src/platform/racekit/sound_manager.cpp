/*
 * Keeps the master volume in the store and applies it to the audio, holding it to 0..1 both when
 * it is read and when it is set.
 */
#include "platform/racekit/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio.h"
#include "platform/engine/world_api.h"

namespace racekit {

float stored_master_volume(engine::WorldApi& world) {
    float v = kMasterVolumeKey.read(world.store());
    // A corrupt value must not leave the race deafening or silent for good.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void restore_master_volume(engine::WorldApi& world) { world.audio().master_volume = stored_master_volume(world); }

void RaceSoundManager::describe(engine::ClassBuilder<RaceSoundManager>& b) {
    b.op("RestoreVolume", &RaceSoundManager::restore_volume);
    b.op("SetMasterVolume", &RaceSoundManager::set_master_volume);
}

void RaceSoundManager::restore_volume() { restore_master_volume(world()); }

void RaceSoundManager::set_master_volume(float volume) {
    // Clamping alone would let NaN through, so non-finite input becomes full volume; 1.7 becomes
    // 1. The store and the audio get the same value, so a later restore brings back what was
    // heard.
    float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    kMasterVolumeKey.write(world().store(), v);
    world().audio().master_volume = v;
}

THROTTLE_COMPONENT(RaceSoundManager)

}  // namespace racekit
