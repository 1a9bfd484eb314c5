// race state | pause | finish P | settings | racers | texts | track | best | ghost | ghost-gap | laps
#include "app/console/console.h"
#include "freeplay/time_trial.h"
#include "platform/engine/field_json.h"
#include "platform/engine/world.h"
#include "platform/racekit/ghost_records.h"
#include "platform/racekit/lap_records.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/race_track.h"
#include "platform/racekit/race_ui.h"
#include "platform/racekit/race_view.h"
#include "platform/racekit/racer.h"

namespace app {
namespace {

using json = nlohmann::ordered_json;

// An unset label reads as an empty text, so the reply to "race texts" has the same keys whichever
// labels the scene has.
json label_text(const engine::Ref<engine::Label>& l) { return l ? json(l->text) : json(""); }

// The lap comes from the race manager, not from the racer. The time is null until the racer has
// finished, so that a ride still going cannot be mistaken for one that took 0 seconds.
json racer_json(const racekit::RaceManager& m, const racekit::Racer& r) {
    return {{"name", r.racer_name},
            {"player", r.is_player()},
            {"topSpeed", engine::float_json(r.top_speed())},
            {"position", r.position},
            {"distance", engine::float_json(r.ride.distance)},
            {"lap", m.lap_of(r)},
            {"lateral", engine::float_json(r.ride.lateral)},
            {"speed", engine::float_json(r.speed_kmh())},
            {"finished", r.finished()},
            {"time", r.finished() ? engine::float_json(r.finish_time) : json(nullptr)}};
}

// Empty when the view has no track points, which the callers turn into a failure with their own
// wording.
std::optional<json> track_json(const racekit::RaceView& view) {
    const racekit::TrackView& t = view.track;
    if (t.points.empty()) return std::nullopt;
    json points = json::array(), corners = json::array();
    // Each point is a pair of x and z; y is left out, so the track is told as seen from above.
    for (const engine::Vec3& p : t.points) points.push_back({engine::float_json(p.x), engine::float_json(p.z)});
    // The sign of turn gives the side: above zero is left, and anything else, zero included, is
    // right.
    for (const racekit::Corner& c : t.corners)
        corners.push_back({{"from", engine::float_json(c.from)},
                           {"to", engine::float_json(c.to)},
                           {"radius", engine::float_json(c.radius)},
                           {"turn", c.turn > 0 ? "left" : "right"},
                           {"advised", engine::float_json(c.advised)}});
    return json{{"name", std::string(t.name)},
            {"length", engine::float_json(t.length)},
            {"width", engine::float_json(t.width)},
            {"points", points},
            {"corners", corners}};
}

// A time of zero or less stands for no lap yet and is told as null.
json lap_or_null(float seconds) { return seconds > 0 ? engine::float_json(seconds) : json(nullptr); }

// A ride alone (the free ride, a time trial): its laps, the session's best and the stored best.
json laps_json(const racekit::RaceView& view) {
    json times = json::array();
    for (float t : view.lap_times) times.push_back(engine::float_json(t));
    // The first racer in the view is taken as the rider. With no racers, 0 goes into lap_or_null,
    // so last and best come out as null while the keys remain.
    const racekit::RacerView* me = view.racers.empty() ? nullptr : &view.racers.front();
    return {{"track", std::string(view.track.name)},
            {"laps", times.size()},
            {"times", times},
            {"last", lap_or_null(me ? me->last_lap : 0)},
            {"best", lap_or_null(me ? me->best_lap : 0)},
            {"stored", lap_or_null(view.track.best_lap)},
            {"lapTime", engine::float_json(view.lap_time)}};
}

// The words that apply to a scene with a ride alone and no race manager.
Reply ride(Console& c, const Args& a) {
    // A time trial that refused to start answers first, before the word is even looked at, so its
    // reason is told in place of a plain "no race in this scene".
    if (freeplay::TimeTrial* trial = c.world().find_component<freeplay::TimeTrial>(); trial && !trial->refusal.empty())
        return Reply::fail(trial->refusal);
    racekit::RaceView view;
    if (!racekit::read_race_view(c.world(), view)) return Reply::fail("no race in this scene");
    const std::string& what = a[0].text;
    // The caller has made sure that there is a first argument. Of the race words only state, laps
    // and track are answered here; pause, racers and the like end at the failure below.
    if (what == "state" && a.size() == 1) return Reply::with(std::string(racekit::state_name(view.state)));
    if (what == "laps" && a.size() == 1) return Reply::with(laps_json(view));
    if (what == "track" && a.size() == 1) {
        auto t = track_json(view);
        if (!t) return Reply::fail("the ride has no track");
        return Reply::with(*t);
    }
    return Reply::fail("no race in this scene");
}

// Every track with a stored best lap, by its scene's name.
json best_laps(Console& c) {
    // Goes through the scenes of the catalog, not the store's keys, and leaves out those without a
    // best lap. With none stored the reply is an empty object.
    json out = json::object();
    for (const std::string& scene : c.world().catalog().all_scenes())
        if (float best = racekit::stored_best_lap(c.world().store(), scene); best > 0)
            out[scene] = engine::float_json(best);
    return out;
}

// The loaded track's stored ghost, or the player's live gap to it; null without one.
Reply ghost(Console& c, const std::string& what) {
    racekit::RaceView view;
    if (!racekit::read_race_view(c.world(), view)) return Reply::fail("no race in this scene");
    // No ghost on show is an ordinary answer, null, while a scene without a race is a failure. A
    // ghost level with the player gives 0, which is why null is needed.
    if (what == "ghost-gap") return Reply::with(view.ghost.shown ? engine::float_json(view.ghost.gap) : json(nullptr));
    racekit::GhostTrace trace;
    // The ghost is looked up by the track's name, so a track without one has none to load and also
    // answers null.
    if (view.track.name.empty() || !racekit::load_ghost(c.world().store(), view.track.name, trace))
        return Reply::with(nullptr);
    return Reply::with({{"track", trace.track}, {"lap", engine::float_json(trace.lap)}, {"samples", trace.samples.size()}});
}

// The order of the tests matters. "best" needs only the catalog and the store, so it works in any
// scene; the ghost words read the race view, which serves rides with or without a race manager.
// Only then is the manager looked for, and without one the rest goes to ride.
Reply race(Console& c, const Args& a) {
    const char* usage =
        "usage: race state | pause | finish P | settings | racers | texts | track | best | ghost | ghost-gap | laps";
    if (a.empty() || a[0].is_string) return Reply::fail(usage);
    if (a[0].text == "best" && a.size() == 1) return Reply::with(best_laps(c));
    if ((a[0].text == "ghost" || a[0].text == "ghost-gap") && a.size() == 1) return ghost(c, a[0].text);
    racekit::RaceManager* m = racekit::RaceManager::of(c.world());
    if (!m) return ride(c, a);
    const std::string& what = a[0].text;

    if (what == "state" && a.size() == 1) return Reply::with(std::string(racekit::state_name(m->state())));
    if (what == "pause" && a.size() == 1) {
        // Pausing goes through the class's own operation, looked up by name, so this name has to
        // stay in step with the one the class declares.
        const engine::OpInfo* op = m->class_info().find_op("PauseRace");
        c.world().invoke(*m, *op, engine::Arg{});
        return Reply::done();
    }
    if (what == "finish" && a.size() == 2) {
        // Only a token that is no whole number is refused here; whether the position suits the
        // race is for finish_player to say, which gives its reason in why.
        auto p = token_int(a[1]);
        if (!p) return Reply::fail("race finish takes a position (1 = first)");
        std::string why;
        if (!m->finish_player(*p, why)) return Reply::fail(why);
        return Reply::done();
    }
    if (what == "settings" && a.size() == 1) {
        const racekit::RaceSettings& s = m->race_settings;
        json rewards = json::array();
        for (const auto& r : m->race_rewards)
            rewards.push_back({{"coins", r.currency}, {"vehicle", r.vehicle}, {"track", r.track}});
        return Reply::with({{"laps", s.laps},
                            {"racers", s.total_racers},
                            {"difficulty", std::string(racekit::difficulty_name(m->difficulty()))},
                            {"type", std::string(racekit::race_type_name(m->race_type()))},
                            {"playerName", s.player_name},
                            {"rewards", rewards}});
    }
    if (what == "racers" && a.size() == 1) {
        json out = json::array();
        // References that no longer lead to a racer are skipped, so the array may be shorter than
        // the manager's list.
        for (const auto& ref : m->racers())
            if (racekit::Racer* r = ref.get()) out.push_back(racer_json(*m, *r));
        return Reply::with(out);
    }
    if (what == "track" && a.size() == 1) {
        racekit::RaceView view;
        // The manager fills the view itself here, while ride gets one from read_race_view; both go
        // through track_json, so "race track" has one shape either way.
        m->fill_view(view);
        auto t = track_json(view);
        if (!t) return Reply::fail("the race has no track");
        return Reply::with(*t);
    }
    if (what == "texts" && a.size() == 1) {
        racekit::RaceUI* ui = m->race_ui.get();
        if (!ui) return Reply::fail("the race has no race user interface");
        return Reply::with({{"coins", label_text(ui->coin_text)},
                            {"vehicle", label_text(ui->vehicle_text)},
                            {"track", label_text(ui->track_text)},
                            {"finish", label_text(ui->finish_text)}});
    }
    // Reached by an unknown word and also by a known one with the wrong number of arguments, such
    // as "race pause now".
    return Reply::fail(usage);
}

ConsoleCommand race_cmd("race", race, true);

}  // namespace
}  // namespace app
