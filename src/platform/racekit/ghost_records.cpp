/*
 * Keeps one ghost per track name as encoded text; keep_ghost compares through load_ghost and
 * writes through replace_ghost.
 */
#include "platform/racekit/ghost_records.h"

namespace racekit {

bool load_ghost(const store::PreferenceStore& store, std::string_view track, GhostTrace& out) {
    std::string text = kGhostKey.read(store, track);
    std::string why;
    // `out` may be filled even on false, when the trace names another track.
    return !text.empty() && decode_ghost(text, out, why) && out.track == track;
}

bool keep_ghost(store::PreferenceStore& store, std::string_view track, const GhostTrace& lap) {
    if (lap.empty() || track.empty()) return false;
    GhostTrace stored;
    // An equal time keeps the stored ghost.
    if (load_ghost(store, track, stored) && stored.lap <= lap.lap) return false;
    GhostTrace named = lap;
    // load_ghost refuses a trace that does not carry the track's name.
    named.track = std::string(track);
    replace_ghost(store, named);
    return true;
}

void replace_ghost(store::PreferenceStore& store, const GhostTrace& trace) {
    kGhostKey.write(store, trace.track, encode_ghost(trace));
}

}  // namespace racekit
