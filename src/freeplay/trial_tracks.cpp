/*
 * Builds the list of tracks for time trials by walking the career's levels from 0 until one has no
 * settings. It also looks a track up by name, tells whether the stored career progress has reached
 * it, and words the answers shown to the player.
 */
#include "freeplay/trial_tracks.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/scene_track.h"
#include "progress/keys.h"
#include "race/level_settings.h"

namespace freeplay {

std::vector<TrialTrack> trial_tracks(engine::WorldApi& world) {
    std::vector<TrialTrack> out;
    for (int32_t level = 0; race::level_settings(level); ++level) {
        const std::string scene(progress::scene_for_level(level));
        // Several levels can share a scene. Only the first is kept, so first_level is the lowest
        // level raced there.
        if (std::any_of(out.begin(), out.end(), [&](const TrialTrack& t) { return t.scene == scene; })) continue;
        auto track = racekit::SceneTrack::read(world, scene);
        if (!track) continue;
        out.push_back({scene, track->track().track_name, "Tracks/" + track->track().game_object().name(), level});
    }
    return out;
}

const TrialTrack* find_trial_track(const std::vector<TrialTrack>& tracks, std::string_view name) {
    // The pointer returned points into the caller's vector and lasts only while that vector is
    // unchanged.
    auto t = std::find_if(tracks.begin(), tracks.end(), [&](const TrialTrack& t) { return t.name == name || t.scene == name; });
    return t == tracks.end() ? nullptr : &*t;
}

bool trial_track_reached(const store::PreferenceStore& store, const TrialTrack& track) {
    // Both numbers count from 0: a track with first_level 20 needs a stored 20 and is announced as
    // level 21.
    return progress::keys::UnlockedLevel.read(store) >= track.first_level;
}

std::string not_reached_text(const TrialTrack& track) {
    // Levels are numbered from 1 on the ladder.
    return track.name + " opens at level " + std::to_string(track.first_level + 1) + " of the career";
}

std::string trial_track_names(const std::vector<TrialTrack>& tracks) {
    std::string out;
    for (const TrialTrack& t : tracks) out += (out.empty() ? "" : ", ") + t.name;
    return out;
}

}  // namespace freeplay
