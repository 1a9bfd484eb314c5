#pragma once
// The ghost of the player's best lap on each track, kept in the preference
// store beside the best lap: "Ghost" + the track's name, the trace's text
// (ghost_trace.h). A ride's fastest lap replaces it only when it is faster
// than the ghost's own lap; an imported ghost replaces it whatever its time.

#include <string>
#include <string_view>

#include "platform/racekit/ghost_trace.h"
#include "platform/store/key.h"

namespace racekit {

inline constexpr store::NamedKey<std::string> kGhostKey{"Ghost", ""};

// The stored ghost of `track`; false when there is none or what is stored is not one.
bool load_ghost(const store::PreferenceStore& store, std::string_view track, GhostTrace& out);
// Stores `lap` as the ghost of `track` when it beats the stored one; true when it did.
bool keep_ghost(store::PreferenceStore& store, std::string_view track, const GhostTrace& lap);
// Stores `trace` as the ghost of its track, in place of any.
void replace_ghost(store::PreferenceStore& store, const GhostTrace& trace);

}  // namespace racekit
