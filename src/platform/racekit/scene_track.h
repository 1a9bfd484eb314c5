#pragma once
// A scene's track read from the scene's file without loading the scene, for
// what needs a track the player is not riding (a ghost file's check, the
// garage working out what an upgrade buys). The scene's objects are built but
// never placed: no hook of theirs runs.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/racekit/race_track.h"

namespace racekit {

class SceneTrack {
public:
    // The track of `scene`; none when the scene has none or its file does not load.
    static std::optional<SceneTrack> read(engine::WorldApi& world, std::string_view scene);
    const RaceTrack& track() const { return *track_; }

private:
    std::vector<std::unique_ptr<engine::GameObject>> objects_;
    RaceTrack* track_ = nullptr;
};

}  // namespace racekit
