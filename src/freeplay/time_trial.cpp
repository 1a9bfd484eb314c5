/*
 * Runs a time trial on the stored choice of track. on_create looks the track up, places it and
 * hands it to the FreeRide before that ride's on_start reads it, or else refuses with a reason.
 * The reason doubles as the trial's state: while it is not empty, the lap and clock labels are
 * left alone and pausing does nothing. From then on the ride does the riding and timing, and each
 * update copies its results into the labels.
 */
#include "freeplay/time_trial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "freeplay/free_ride.h"
#include "freeplay/trial_tracks.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/bike_roster.h"
#include "platform/racekit/lap_records.h"
#include "platform/racekit/race_track.h"
#include "progress/keys.h"

namespace freeplay {

namespace {
constexpr size_t kLapsShown = 5;  // the latest laps' times on the panel
constexpr const char* kMenuScene = "FreePlayMenu";

// Zero is how the ride says there is no lap yet, for its own best and for the stored one.
std::string lap_or_none(float seconds) { return seconds > 0 ? racekit::time_text(seconds) : "none yet"; }
}  // namespace

void TimeTrial::describe(engine::ClassBuilder<TimeTrial>& b) {
    b.field("ride", &TimeTrial::ride);
    b.field("bike", &TimeTrial::bike);
    b.field("trackRoot", &TimeTrial::track_root);
    b.field("gamePlay", &TimeTrial::game_play);
    b.field("pausePanel", &TimeTrial::pause_panel);
    b.field("refusedPanel", &TimeTrial::refused_panel);
    b.field("refusedText", &TimeTrial::refused_text);
    b.field("trackText", &TimeTrial::track_text);
    b.field("lapsText", &TimeTrial::laps_text);
    b.field("clockText", &TimeTrial::clock_text);
    b.field("track", &TimeTrial::track);
    b.field("refusal", &TimeTrial::refusal);
    b.op("Pause", &TimeTrial::pause);
    b.op("Resume", &TimeTrial::resume);
    b.op("Leave", &TimeTrial::leave);
    b.op("Restart", &TimeTrial::restart);
}

// Before any ride starts: the ride's bike and track are ready by its first frame.
void TimeTrial::on_create() {
    if (refused_panel) refused_panel->set_active(false);
    if (pause_panel) pause_panel->set_active(false);
    const std::string chosen = progress::keys::TimeTrialTrack.read(world().store());
    const std::vector<TrialTrack> tracks = trial_tracks(world());
    const TrialTrack* t = find_trial_track(tracks, chosen);
    if (!t) return refuse("The game has no track " + chosen + "; its tracks: " + trial_track_names(tracks));
    if (!trial_track_reached(world().store(), *t)) return refuse(not_reached_text(*t));
    engine::GameObject* placed = world().instantiate(t->resource, track_root.get());
    racekit::RaceTrack* placed_track = placed ? placed->get_component_in_children<racekit::RaceTrack>() : nullptr;
    if (!placed_track || !placed_track->valid()) return refuse("The track " + t->name + " cannot be placed");
    track = t->scene;
    if (track_text) track_text->text = "Time trial: " + t->name;
    FreeRide& r = ride.deref();
    r.track = placed_track;
    // The ride picks its storage key by this name when on_start reads the stored best, so it must
    // be set before then.
    r.keep_bests_as_trial(t->scene);
    give_bike_its_values();
    // On the start line, facing the way the lap is ridden: the first lap is timed from setting off.
    const racekit::TrackPose start = placed_track->pose(0, 0);
    // FreeRide times the first lap from setting off only if the bike starts less than 1 metre
    // along the track, so this pose has to stay at distance 0.
    bike->game_object().set_position(start.position);
    bike->game_object().set_rotation(start.rotation());
    if (laps_text) laps_text->text.reserve(96);
    if (clock_text) clock_text->text.reserve(32);
}

// The roster's ratings of the bike the career races; the bike's own tuning
// components then add what the garage stores, as a race's bike does.
void TimeTrial::give_bike_its_values() {
    std::vector<racekit::RosterBike> roster;
    try {
        roster = racekit::read_bike_roster(world().catalog());
    } catch (const std::exception& e) {
        log().error(std::string("TimeTrial: ") + e.what());
    }
    // A roster that is empty or failed to load leaves the bike's own settings standing, and the
    // trial still runs.
    if (roster.empty()) return;
    int32_t number = progress::keys::CurrentBike.read(world().store());
    // A stored number outside the roster falls back to its first bike: with four rows, both 7 and
    // -1 become 0.
    if (number < 0 || static_cast<size_t>(number) >= roster.size()) number = 0;
    const racekit::RosterBike& row = roster[static_cast<size_t>(number)];
    bikekit::BikeSettings& s = bike.deref().settings;
    s.braking = static_cast<float>(row.braking);
    s.handling = static_cast<float>(row.handling);
    s.torque = static_cast<float>(row.torque);
}

void TimeTrial::refuse(const std::string& why) {
    // Must never be set to an empty text, since the other methods tell a refused trial by this
    // string alone.
    refusal = why;
    track.clear();
    log().warning("TimeTrial: " + why);
    if (refused_panel) refused_panel->set_active(true);
    if (refused_text) refused_text->text = why;
    if (game_play) game_play->set_active(false);
    if (bike) bike->game_object().set_active(false);
}

void TimeTrial::on_update() {
    show_laps();
    show_clock();
}

// Written into the label's own room, and only when the tenth shown changes.
void TimeTrial::show_clock() {
    if (!ride || !clock_text || !refusal.empty()) return;
    // The small addition lifts a time just short of a tenth, so 122.9995 tenths shows as 123. A
    // lap time of 65.34 s gives 653 tenths, written as 1:05.3.
    const int tenths = static_cast<int>(std::floor(ride->lap_seconds() * 10.0f + 1e-3f));
    if (tenths == shown_tenths_) return;
    shown_tenths_ = tenths;
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "Lap %d  %d:%02d.%d", static_cast<int>(ride->lap_times().size()) + 1,
                                tenths / 600, (tenths / 10) % 60, tenths % 10);
    // snprintf returns a negative number on failure and the full length wanted when the text is
    // cut, so the clamp keeps the copy inside the buffer.
    clock_text->text.assign(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
}

// The panel is written again only when a lap is done or the stored best changes.
void TimeTrial::show_laps() {
    if (!ride || !laps_text || !refusal.empty()) return;
    const std::vector<float>& laps = ride->lap_times();
    // The stored best is compared as well because the ride reads it in on_start, before any lap is
    // done.
    if (laps.size() == shown_laps_ && ride->stored_best() == shown_stored_) return;
    shown_laps_ = laps.size();
    shown_stored_ = ride->stored_best();
    std::string& text = laps_text->text;
    text = "Laps " + std::to_string(laps.size()) + ":";
    // With 8 laps this starts at index 3 and lists the last five; with 2 it starts at 0, as the
    // min keeps the unsigned subtraction from wrapping.
    for (size_t i = laps.size() - std::min(laps.size(), kLapsShown); i < laps.size(); ++i)
        text += " " + racekit::time_text(laps[i]);
    text += "   Best today " + lap_or_none(ride->best_lap) + ", ever " + lap_or_none(shown_stored_);
}

void TimeTrial::pause() {
    if (!refusal.empty()) return;
    world().set_time_scale(0);
    if (game_play) game_play->set_active(false);
    if (pause_panel) pause_panel->set_active(true);
}

void TimeTrial::resume() {
    // Time runs again even after a refusal, but the riding controls come back only if the trial
    // was accepted.
    world().set_time_scale(1);
    if (pause_panel) pause_panel->set_active(false);
    if (game_play && refusal.empty()) game_play->set_active(true);
}

// Leaving never carries the pause into the next scene.
void TimeTrial::leave() {
    world().load_scene(kMenuScene);
    world().set_time_scale(1);
}

void TimeTrial::restart() {
    // Loading the scene again repeats on_create, so the stored track choice and bike are read
    // afresh.
    world().load_scene(kTimeTrialScene);
    world().set_time_scale(1);
}

THROTTLE_COMPONENT(TimeTrial)

}  // namespace freeplay
