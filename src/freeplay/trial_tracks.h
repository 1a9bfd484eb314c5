#pragma once
// The tracks a time trial can be ridden on: the career's race tracks, each
// reached once the ladder has reached the first level raced on it. The time
// trial places a track from its template, "Tracks/" + the name of the track's
// object in its race scene (the race scenes place the same templates).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class WorldApi; }
namespace store { class PreferenceStore; }

namespace freeplay {

struct TrialTrack {
    std::string scene;      // its race scene: "Track03"
    std::string name;       // "Mountain Circuit"
    std::string resource;   // its template: "Tracks/MountainCircuit"
    int32_t first_level = 0;  // the first level raced on it, from 0
};

// The career's tracks in the order the ladder reaches them.
std::vector<TrialTrack> trial_tracks(engine::WorldApi& world);

// The track a name means: its own name or its race scene's; nullptr when none.
const TrialTrack* find_trial_track(const std::vector<TrialTrack>& tracks, std::string_view name);

bool trial_track_reached(const store::PreferenceStore& store, const TrialTrack& track);

// Why a track not reached yet cannot be ridden: "Mountain Circuit opens at level 21 of the career".
std::string not_reached_text(const TrialTrack& track);

// "City Circuit, Desert Circuit, Mountain Circuit"
std::string trial_track_names(const std::vector<TrialTrack>& tracks);

}  // namespace freeplay
