#pragma once
// The framework's sound manager: the master volume the player chose, kept under
// "MasterVolume", and putting it back after a pause silenced the race.

#include "platform/engine/component.h"
#include "platform/store/key.h"

namespace racekit {

inline constexpr store::Key<float> kMasterVolumeKey{"MasterVolume", 1.0f};

float stored_master_volume(engine::WorldApi& world);  // 1.0 when none is stored
void restore_master_volume(engine::WorldApi& world);

class RaceSoundManager : public engine::Component {
    THROTTLE_CLASS(RaceSoundManager)
public:
    static void describe(engine::ClassBuilder<RaceSoundManager>& b);
    void restore_volume();
    // Stores the volume (held to 0..1) and applies it.
    void set_master_volume(float volume);
};

}  // namespace racekit
