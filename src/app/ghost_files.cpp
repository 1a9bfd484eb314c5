/*
 * Carries ghosts between the game's store and files of their own. Both directions open a game to
 * reach its store and its tracks: an export turns the given name into a track name, loads that
 * track's ghost and writes its encoded text, while an import reads the file first, decodes it and
 * stores it only once its track and length match the game's. Refusals go to the error stream with
 * status 2.
 */
#include "app/ghost_files.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "platform/engine/scene_catalog.h"
#include "platform/racekit/ghost_records.h"
#include "platform/racekit/lap_records.h"
#include "platform/racekit/scene_track.h"

namespace app {

namespace {

// The track a name means: a track's own name, or the name of a scene with a track.
std::string track_named(engine::WorldApi& world, const std::string& name) {
    // A name that is no scene with a track comes back unchanged, so a track's own name passes
    // through and so does an unknown one; the caller must still check the result against the
    // game's tracks.
    if (auto t = racekit::SceneTrack::read(world, name)) return t->track().track_name;
    return name;
}

std::optional<std::string> read_file(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    // One byte past the largest ghost is enough to know a file is too large.
    std::string text(racekit::kGhostMaxText + 1, '\0');
    // A file shorter than the buffer ends this read with the stream's eof and fail bits set, which
    // is the normal case, so only bad() is taken as a read error.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    // Cuts the buffer to the bytes that arrived. An empty file gives an empty text, not nullopt,
    // and is left for the decoder to judge.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

int export_ghost(Game& game, const GhostFileCommand& c, std::ostream& out, std::ostream& err) {
    const std::string track = track_named(game.world(), c.track);
    // A name that is no track of the game is not a ghost still to be ridden: say which tracks there are.
    const std::vector<GameTrack> tracks = game_tracks(game.world());
    if (std::none_of(tracks.begin(), tracks.end(), [&](const GameTrack& t) { return t.name == track; })) {
        err << "throttle: the game has no track " << c.track << "; its tracks:";
        std::vector<std::string> said;  // a track two scenes have is named once
        for (const GameTrack& t : tracks) {
            if (std::find(said.begin(), said.end(), t.name) != said.end()) continue;
            err << (said.empty() ? " " : ", ") << t.name;
            said.push_back(t.name);
        }
        err << "\n";
        return 2;
    }
    racekit::GhostTrace trace;
    if (!racekit::load_ghost(game.store(), track, trace)) {
        err << "throttle: no ghost of " << c.track << " in the store (ride a lap there first)\n";
        return 2;
    }
    std::ofstream file(c.file, std::ios::binary | std::ios::trunc);
    file << racekit::encode_ghost(trace);
    // Closing flushes what is still buffered, so the one test below covers a failed open, write or
    // flush.
    file.close();
    if (!file) {
        err << "throttle: cannot write " << c.file << "\n";
        return 2;
    }
    out << "Exported the ghost of " << trace.track << " (" << racekit::time_text(trace.lap) << ") to " << c.file
        << "\n";
    return 0;
}

}  // namespace

std::vector<GameTrack> game_tracks(engine::WorldApi& world) {
    std::vector<GameTrack> out;
    for (const std::string& scene : world.catalog().all_scenes())
        if (auto t = racekit::SceneTrack::read(world, scene)) out.push_back({t->track().track_name, t->track().length()});
    return out;
}

bool import_ghost(store::PreferenceStore& store, const std::vector<GameTrack>& tracks, std::string_view text,
                  std::string& why, racekit::GhostTrace* imported) {
    racekit::GhostTrace trace;
    if (!racekit::decode_ghost(text, trace, why)) return false;
    auto track = std::find_if(tracks.begin(), tracks.end(), [&](const GameTrack& t) { return t.name == trace.track; });
    if (track == tracks.end()) {
        why = "the ghost is of a track this game does not have: " + trace.track;
        return false;
    }
    // Lengths are floats, so they need not be equal: 1200.4 against 1200 passes, 1201 against 1200
    // is refused.
    if (std::fabs(track->length - trace.track_length) >= 1) {
        why = "the ghost was ridden on another layout of " + trace.track;
        return false;
    }
    racekit::replace_ghost(store, trace);
    // The move empties the local trace, so it has to follow the store's write.
    if (imported) *imported = std::move(trace);
    return true;
}

int run_ghost_file(const GhostFileCommand& c, const GameOptions& options, std::ostream& out, std::ostream& err) {
    std::string why;
    std::optional<std::string> text;
    // A file that cannot be read is refused before the store is opened.
    if (c.import && !(text = read_file(c.file, why))) {
        err << "throttle: " << why << "\n";
        return 2;
    }
    Game game(options);
    if (!c.import) return export_ghost(game, c, out, err);
    racekit::GhostTrace trace;
    // The text has a value here: an export has already returned, and so has an import whose file
    // could not be read.
    if (!import_ghost(game.store(), game_tracks(game.world()), *text, why, &trace)) {
        err << "throttle: " << c.file << " refused: " << why << "; the store is as it was\n";
        return 2;
    }
    game.shutdown();
    out << "Imported the ghost of " << trace.track << " (" << racekit::time_text(trace.lap) << ")\n";
    return 0;
}

}  // namespace app
