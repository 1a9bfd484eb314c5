/*
 * Runs a race from grid to finish. on_create lets the game's loader fill the settings, on_start
 * spawns the bikes from them, begin_countdown and start_race open the race, and on_update then
 * moves the bikes, notes who crosses the line and ranks the field. The player's crossing, ridden
 * or forced through finish_player, leads to begin_finish, which starts the timed end sequence. The
 * state, the started_ and completed_ flags and the crossed_ count are shared by these steps and
 * decide which calls still have an effect.
 */
#include "platform/racing/race_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/world.h"
#include "platform/racing/race_ui.h"
#include "platform/racing/racer.h"
#include "platform/racing/sound_manager.h"

namespace racing {

namespace {
constexpr int32_t kMaxRacers = 12;
}

float difficulty_pace(AiDifficulty d) {
    switch (d) {
        case AiDifficulty::Easy: return 0.80f;
        case AiDifficulty::Medium: return 0.86f;
        case AiDifficulty::Hard: return 0.92f;
    }
    return 0.92f;
}

void RaceManager::describe(engine::ClassBuilder<RaceManager>& b) {
    b.field("raceSettings", &RaceManager::raceSettings);
    b.field("raceRewards", &RaceManager::raceRewards);
    b.field("loadRacePreferences", &RaceManager::loadRacePreferences);
    b.field("trackLength", &RaceManager::trackLength);
    b.field("playerVehicle", &RaceManager::playerVehicle);
    b.field("opponentVehicles", &RaceManager::opponentVehicles);
    b.field("opponentNames", &RaceManager::opponentNames);
    b.field("gridSpacing", &RaceManager::gridSpacing);
    b.field("racersRoot", &RaceManager::racersRoot);
    b.field("raceUI", &RaceManager::raceUI);
    b.field("hooks", &RaceManager::hooks);
    b.field("raceTime", &RaceManager::race_time_);
    b.op("PauseRace", &RaceManager::PauseRace);
}

RaceManager* RaceManager::of(const engine::World& world) { return world.find_component<RaceManager>(); }

AiDifficulty RaceManager::difficulty() const {
    // Hard is the answer when the name does not parse.
    AiDifficulty d = AiDifficulty::Hard;
    parse_difficulty(raceSettings.aiDifficulty, d);
    return d;
}

RaceType RaceManager::race_type() const {
    RaceType t = RaceType::Circuit;
    parse_race_type(raceSettings.raceType, t);
    return t;
}

// Laps and track length are each raised to at least 1, so the line is never at 0. Three laps of
// 850 m put it at 2550 m.
float RaceManager::finish_distance() const {
    return static_cast<float>(std::max(raceSettings.laps, 1)) * std::max(trackLength, 1.0f);
}

Racer* RaceManager::player() const {
    for (const auto& r : racers_)
        if (Racer* p = r.get(); p && p->is_player()) return p;
    return nullptr;
}

void RaceManager::on_create() {
    // Overrides whatever the scene data held. Without a loader the scene's own raceSettings stand.
    loadRacePreferences = true;
    RacePreferencesLoader* loader = world().find_component<RacePreferencesLoader>();
    if (!loader) {
        log().warning("Add a DataLoader component to your scene to load race preferences!");
        return;
    }
    log().info("Data Loading ..........................................");
    world().guard(*loader, "LoadRacePreferences", [&] { loader->load_race_preferences(*this); });
}

void RaceManager::on_start() {
    AiDifficulty d = AiDifficulty::Hard;
    if (!parse_difficulty(raceSettings.aiDifficulty, d))
        log().warning("RaceManager: unknown AI difficulty \"" + raceSettings.aiDifficulty + "\"; racing on hard");
    // The pace is fixed here for the whole race; changing aiDifficulty later does not alter it.
    pace_ = difficulty_pace(d);
    spawn_racers();
    // Gives the bikes grid positions before the first step; at equal distances spawn order
    // decides.
    rank();
}

void RaceManager::spawn_racers() {
    int32_t total = std::clamp(raceSettings.totalRacers, 1, kMaxRacers);
    racers_.reserve(static_cast<size_t>(total));
    if (!playerVehicle.empty()) {
        if (Racer* p = place(playerVehicle, 0)) {
            // The tag is what makes is_player() true, so it must be set before the hook runs and
            // before player() is asked below.
            p->game_object().set_tag("Player");
            p->racerName = raceSettings.playerName;
            call_hooks("PlayerSpawn", [&](RaceHooks& h) { h.on_player_spawned(*this, p->game_object()); });
        }
    } else if (engine::GameObject* o = world().find_with_tag("Player")) {
        // A scene may carry its own player bike.
        if (Racer* p = o->get_component<Racer>()) {
            p->racerName = raceSettings.playerName;
            racers_.emplace_back(p);
        }
    }
    if (!player()) log().warning("RaceManager: the race has no player bike");
    if (opponentVehicles.empty() && total > 1) log().warning("RaceManager: no opponent templates in the scene");
    // One place is kept for the player: a total of 4 gives opponents in slots 1 to 3, and two
    // templates are used in the order 0, 1, 0.
    for (int32_t i = 0; i + 1 < total && !opponentVehicles.empty(); ++i) {
        const std::string& resource = opponentVehicles[static_cast<size_t>(i) % opponentVehicles.size()];
        Racer* r = place(resource, i + 1);
        // A template that fails leaves its grid slot empty and the race goes on with fewer bikes.
        if (!r) continue;
        if (!opponentNames.empty()) r->racerName = opponentNames[static_cast<size_t>(i) % opponentNames.size()];
        // A random start within a full turn, in radians, and a period of its own keep the riders
        // from speeding up and slowing down together.
        r->pacePhase = world().random().range(0.0f, 6.2831853f);
        r->pacePeriod = world().random().range(9.0f, 16.0f);
    }
    for (const auto& r : racers_)
        if (Racer* racer = r.get()) racer->set_controls(false);
    // Sized once here so that fill_view can reuse the entries without allocating.
    views_.resize(racers_.size());
}

Racer* RaceManager::place(const std::string& resource, int32_t slot) {
    engine::GameObject* o = nullptr;
    // A throw while building one bike is logged and becomes null, so it does not stop the rest
    // from spawning.
    try {
        o = world().instantiate(resource, racersRoot.get());
    } catch (const std::exception& e) {
        log().error(std::string("RaceManager: ") + e.what());
        return nullptr;
    }
    if (!o) {
        log().warning("RaceManager: no vehicle template \"" + resource + "\"");
        return nullptr;
    }
    Racer* r = o->get_component<Racer>();
    if (!r) r = &world().add_component<Racer>(*o);
    // Two abreast, staggered back from the line.
    float side = (slot % 2 == 0) ? -1.5f : 1.5f;
    // Slot 3 at a spacing of 2 m stands at x 1.5, z -6. Only the placing is staggered; the racer's
    // distance is not touched.
    o->local_position = engine::Vec3{side, 0, -gridSpacing * static_cast<float>(slot)};
    racers_.emplace_back(r);
    return r;
}

void RaceManager::set_state(RaceState s) {
    // Stored before the interface is told, so a state() call from there sees the new value.
    state_ = s;
    if (RaceUI* ui = raceUI.get()) ui->on_state_changed(s);
}

bool RaceManager::begin_countdown() {
    // Works once, from the grid. The bikes still wait, because on_update also needs started_.
    if (state_ != RaceState::StartingGrid) return false;
    set_state(RaceState::Racing);
    return true;
}

void RaceManager::start_race() {
    // A second GO is ignored, so the countdown hook runs once.
    if (started_) return;
    started_ = true;
    for (const auto& r : racers_)
        if (Racer* racer = r.get()) racer->set_controls(true);
    call_hooks("Countdown", [&](RaceHooks& h) { h.on_countdown_finished(*this); });
}

void RaceManager::PauseRace() {
    // The completed_ test matters during the finish sequence, when the state is still Racing but a
    // pause must not stop the clock the sequence waits on.
    if (completed_ || state_ == RaceState::StartingGrid || state_ == RaceState::Complete) return;
    if (state_ == RaceState::Paused) {
        // On resume, on_resuming still sees the paused state and on_resumed sees the racing one;
        // the sound comes back last.
        world().set_time_scale(1);
        call_hooks("Resume", [&](RaceHooks& h) { h.on_resuming(*this); });
        set_state(RaceState::Racing);
        call_hooks("Resume", [&](RaceHooks& h) { h.on_resumed(*this); });
        restore_master_volume(world());
    } else {
        set_state(RaceState::Paused);
        world().set_time_scale(0);
        world().audio().master_volume = 0;
    }
}

void RaceManager::on_update() {
    if (state_ != RaceState::Racing || !started_) return;
    step(world().delta_time());
}

void RaceManager::step(float dt) {
    if (dt <= 0) return;
    // The clock stops once the player is home, while the bikes keep riding until the state becomes
    // Complete.
    if (!completed_) race_time_ += dt;
    float throttle = world().input().throttle();
    float line = finish_distance();
    for (size_t i = 0; i < racers_.size(); ++i) {
        Racer* r = racers_[i].get();
        if (!r) continue;
        r->ride(dt, throttle, pace_);
        // A finished bike rides on but must not cross again, or it would take a second finishing
        // order.
        if (r->finished() || r->distance < line) continue;
        cross_line(*r);
        if (r->is_player()) {
            // Positions are brought up to date first, so the result hooks read the player's final
            // place.
            rank();
            begin_finish(r->finishOrder);
        }
    }
    rank();
}

void RaceManager::cross_line(Racer& r) {
    // The count goes up before it is stored, so the first bike gets 1 and finished() turns true.
    r.finishOrder = ++crossed_;
    r.finishTime = race_time_;
}

// A position is one more than the number of racers ahead. Finished bikes come before riding ones,
// in crossing order; riding ones go by distance, then by place in the list, so no two share a
// position. Bikes home 1st and 2nd with others at 300 m and 250 m rank 1, 2, 3, 4.
void RaceManager::rank() {
    for (size_t i = 0; i < racers_.size(); ++i) {
        Racer* a = racers_[i].get();
        if (!a) continue;
        int32_t ahead = 0;
        for (size_t j = 0; j < racers_.size(); ++j) {
            Racer* b = racers_[j].get();
            if (!b || j == i) continue;
            bool before = b->finished() ? (!a->finished() || b->finishOrder < a->finishOrder)
                                        : (!a->finished() && (b->distance > a->distance || (b->distance == a->distance && j < i)));
            if (before) ++ahead;
        }
        a->position = ahead + 1;
    }
}

// Pass why in empty: any text in it is taken as a refusal.
bool RaceManager::finish_player(int32_t position, std::string& why) {
    Racer* p = player();
    if (!p) why = "the race has no player bike";
    else if (state_ == RaceState::StartingGrid) why = "the race has not started";
    else if (state_ == RaceState::Paused) why = "the race is paused";
    else if (completed_ || state_ == RaceState::Complete) why = "the race is over";
    else if (position < 1 || static_cast<size_t>(position) > racers_.size())
        why = "position must be 1 to " + std::to_string(racers_.size());
    else if (crossed_ > position - 1)
        why = std::to_string(crossed_) + " opponent(s) already over the line";
    if (!why.empty()) return false;

    float line = finish_distance();
    // Sends the leading unfinished opponents over first. For position 3 with nobody home, two
    // cross here and the player then takes order 3.
    while (crossed_ < position - 1) {
        Racer* next = nullptr;
        for (const auto& ref : racers_) {
            Racer* r = ref.get();
            if (r && r != p && !r->finished() && (!next || r->distance > next->distance)) next = r;
        }
        if (!next) break;
        // Raises the distance to the line but never pulls back a bike already past it.
        next->distance = std::max(next->distance, line);
        cross_line(*next);
    }
    p->distance = std::max(p->distance, line);
    cross_line(*p);
    rank();
    begin_finish(p->finishOrder);
    return true;
}

void RaceManager::begin_finish(int32_t position) {
    completed_ = true;
    // finish_player can end the race while the countdown is still running.
    if (RaceUI* ui = raceUI.get()) ui->stop_countdown();
    start_routine(FinishSequence(position), "FinishSequence");
    call_hooks("RaceResult", [&](RaceHooks& h) { h.on_race_result(*this, position); });
}

// The position is taken by value because the routine outlives the call that starts it.
engine::Routine RaceManager::FinishSequence(int32_t position) {
    call_hooks("RaceEnd", [&](RaceHooks& h) { h.on_finish_started(*this, position); });
    if (RaceUI* ui = raceUI.get()) ui->show_finish();
    co_await engine::wait_seconds(2);
    world().set_time_scale(1);
    // The state stays Racing through the first wait, which lets the bikes roll on past the line;
    // from here on_update no longer moves them.
    set_state(RaceState::Complete);
    co_await engine::wait_seconds(0.5f);
    call_hooks("RaceCompleted", [&](RaceHooks& h) { h.on_race_completed(*this); });
}

void RaceManager::fill_view(RaceView& out) {
    out.state = state_;
    out.race_time = race_time_;
    out.track_length = trackLength;
    RaceUI* ui = raceUI.get();
    out.countdown = ui ? ui->countdown() : std::string_view{};
    out.finish_text = ui ? ui->finish() : std::string_view{};
    float lap_length = std::max(trackLength, 1.0f);
    int32_t laps = std::max(raceSettings.laps, 1);
    size_t n = 0;
    for (size_t i = 0; i < racers_.size() && n < views_.size(); ++i) {
        Racer* r = racers_[i].get();
        if (!r) continue;
        // Null racers are skipped and the entries packed, so an index here may differ from the one
        // in racers_.
        RacerView& v = views_[n++];
        v.name = r->racerName;
        v.player = r->is_player();
        v.laps = laps;
        int32_t whole = static_cast<int32_t>(std::floor(r->distance / lap_length));
        v.finished = r->finished();
        // At 1000 m on an 850 m lap, whole is 1, the lap 2 and the progress about 0.18. The clamp
        // keeps a bike past the line on the last lap.
        v.lap = std::clamp(whole + 1, 1, laps);
        v.lap_progress = v.finished ? 1.0f : std::clamp(r->distance / lap_length - static_cast<float>(whole), 0.0f, 1.0f);
        v.speed = r->speed;
        v.top_speed = r->top_speed();
        v.position = r->position;
    }
    out.racers = std::span<const RacerView>(views_.data(), n);
}

bool read_race_view(engine::World& world, RaceView& out) {
    RaceManager* m = RaceManager::of(world);
    if (!m) return false;
    m->fill_view(out);
    return true;
}

THROTTLE_COMPONENT(RaceManager)

}  // namespace racing
