#include "platform/racekit/race_manager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/engine/audio.h"
#include "platform/engine/events.h"
#include "platform/engine/hot.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/lap_records.h"
#include "platform/racekit/race_track.h"
#include "platform/racekit/race_ui.h"
#include "platform/racekit/racer.h"
#include "platform/racekit/sound_manager.h"

namespace racekit {

namespace {
constexpr int32_t kMaxRacers = 12;
// "Opponents/Opponent" -> "Opponent".
std::string template_name(const std::string& resource) { return resource.substr(resource.rfind('/') + 1); }
constexpr float kGridStart = 2;     // metres behind the line for the front of the grid
constexpr float kGridSide = 1.5f;   // metres each side of the centreline, two abreast
constexpr float kSameLine = 1.0f;   // riders closer than this sideways are on one line
constexpr float kFollowGap = 2.0f;  // metres a rider keeps behind one on its line
constexpr float kGapStep = 1.0f;    // metres between the leader's timed marks
// Marks kept: the last 1000 km or so the leader rode, more than any real race.
// A rider further back than that is given the gap to the oldest kept.
constexpr size_t kKeptMarks = size_t{1} << 20;
constexpr float kReach = 5.0f;      // more than any bike rides in a frame

// Riders still out once the race is over: the time their pace gives, never
// ahead of one placed before them, and the gap to the winner that time makes,
// so the standings at the line and the result say the same gap.
void settle_estimates(std::span<RacerView> views, float winner) {
    for (RacerView& v : views) {
        if (!v.estimated) continue;
        for (const RacerView& o : views)
            if (o.position < v.position && (o.finished || o.estimated)) v.time = std::max(v.time, o.time);
        v.gap = v.time - winner;
    }
}
}  // namespace

void RaceManager::describe(engine::ClassBuilder<RaceManager>& b) {
    b.field("raceSettings", &RaceManager::race_settings);
    b.field("raceRewards", &RaceManager::race_rewards);
    b.field("loadRacePreferences", &RaceManager::load_race_preferences);
    b.field("track", &RaceManager::track);
    b.field("playerVehicle", &RaceManager::player_vehicle);
    b.field("opponentVehicles", &RaceManager::opponent_vehicles);
    b.field("opponentNames", &RaceManager::opponent_names);
    b.field("gridSpacing", &RaceManager::grid_spacing);
    b.field("racersRoot", &RaceManager::racers_root);
    b.field("raceUI", &RaceManager::race_ui);
    b.field("hooks", &RaceManager::hooks);
    b.field("raceTime", &RaceManager::clock_);
    b.op("PauseRace", &RaceManager::pause_race);
}

RaceManager* RaceManager::of(const engine::WorldApi& world) { return world.find_component<RaceManager>(); }

AiDifficulty RaceManager::difficulty() const {
    AiDifficulty d = AiDifficulty::Hard;
    parse_difficulty(race_settings.ai_difficulty, d);
    return d;
}

RaceType RaceManager::race_type() const {
    RaceType t = RaceType::Circuit;
    parse_race_type(race_settings.race_type, t);
    return t;
}

THROTTLE_HOT float RaceManager::lap_length() const {
    const RaceTrack* t = track.get();
    return t && t->valid() ? t->length() : 1.0f;
}

float RaceManager::finish_distance() const { return static_cast<float>(race_laps()) * lap_length(); }

THROTTLE_HOT int32_t RaceManager::lap_of(const Racer& r) const {
    return std::clamp(static_cast<int32_t>(std::floor(r.ride.distance / lap_length())) + 1, 1, race_laps());
}

THROTTLE_HOT float RaceManager::race_time() const {
    Racer* p = player();
    return p && p->finished() ? p->finish_time : clock_;
}

THROTTLE_HOT float RaceManager::finish_limit() const { return limit_; }

// Asked every frame: the player found once is kept, as long as it is one.
THROTTLE_HOT Racer* RaceManager::player() const {
    if (Racer* p = player_.get(); p && p->is_player()) return p;
    for (const auto& r : racers_)
        if (Racer* p = r.get(); p && p->is_player()) {
            player_ = p;
            return p;
        }
    return nullptr;
}

void RaceManager::on_create() {
    load_race_preferences = true;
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
    if (!parse_difficulty(race_settings.ai_difficulty, d))
        log().warning("RaceManager: unknown AI difficulty \"" + race_settings.ai_difficulty + "\"; racing on hard");
    style_ = &ai_style(d);
    if (!track) track = world().find_component<RaceTrack>();
    if (!track || !track->valid()) log().error("RaceManager: the scene has no track to race on");
    spawn_racers();
    best_lap_ = stored_best_lap(world().store(), world().scene_name());
    if (const RaceTrack* t = track.get(); t && t->valid()) ghost_.start(world().store(), *t);
    // The grid's root stands still through a race; at the origin its bikes' places need no turning.
    if (const engine::GameObject* root = racers_root.get()) {
        engine::Quat turn = root->rotation();
        grid_at_origin_ = root->position() == engine::Vec3{} && turn.x == 0 && turn.y == 0 && turn.z == 0;
    }
    sort_order();
}

void RaceManager::spawn_racers() {
    int32_t total = std::clamp(race_settings.total_racers, 1, kMaxRacers);
    racers_.reserve(static_cast<size_t>(total));
    // The player starts from the front of the grid; the field comes at it from behind.
    if (!player_vehicle.empty()) {
        if (Racer* p = place(player_vehicle, 0, player_placement)) {
            p->game_object().set_tag("Player");
            p->racer_name = race_settings.player_name;
            call_hooks("PlayerSpawn", [&](RaceHooks& h) { h.on_player_spawned(*this, p->game_object()); });
        }
    } else if (engine::GameObject* o = world().find_with_tag("Player")) {
        // A scene may carry its own player bike.
        if (Racer* p = o->get_component<Racer>()) {
            p->racer_name = race_settings.player_name;
            racers_.emplace_back(p);
        }
    }
    if (!player()) log().warning("RaceManager: the race has no player bike");
    if (opponent_vehicles.empty() && total > 1) log().warning("RaceManager: no opponent templates in the scene");
    for (int32_t i = 0; i + 1 < total && !opponent_vehicles.empty(); ++i) {
        const std::string& resource = opponent_vehicles[static_cast<size_t>(i) % opponent_vehicles.size()];
        nlohmann::ordered_json placement;
        // One template for a field of riders: each copy is numbered after the name it rides under.
        if (opponent_vehicles.size() == 1 && !opponent_names.empty())
            placement["name"] = template_name(resource) + std::to_string(i % static_cast<int32_t>(opponent_names.size()) + 1);
        Racer* r = place(resource, i + 1, placement);
        if (!r) continue;
        // The same draw whatever the drop: the field is the same riders on a worse day.
        const float drop = std::isfinite(race_settings.form_drop) ? std::clamp(race_settings.form_drop, 0.0f, 0.5f) : 0.0f;
        r->plan.form = 1 + world().random().range(-style_->form, style_->form) - drop;
        if (!opponent_names.empty()) r->racer_name = opponent_names[static_cast<size_t>(i) % opponent_names.size()];
    }
    for (const auto& r : racers_)
        if (Racer* racer = r.get()) racer->set_controls(false);
    views_.resize(racers_.size());
    starts_.clear();
    for (const auto& ref : racers_) starts_.push_back(ref ? ref->ride.distance : 0.0f);
    lead_from_ = starts_.empty() ? 0.0f : *std::min_element(starts_.begin(), starts_.end());
    lead_at_ = starts_.empty() ? 0.0f : *std::max_element(starts_.begin(), starts_.end());
    const float span = std::max(0.0f, finish_distance() - lead_from_) / kGapStep;
    marks_ = static_cast<size_t>(std::min(span, 1e15f)) + 2;
    lead_times_.assign(std::bit_ceil(std::min(marks_, kKeptMarks)), -1.0f);
    // The grid counts as passed at GO: a bike further back starts that much behind.
    for (next_mark_ = 0; next_mark_ < marks_ && mark_at(next_mark_) <= lead_at_; ++next_mark_)
        lead_time(next_mark_) = 0;
    next_mark_at_ = mark_at(next_mark_);
    lead_clock_ = 0;
    order_.resize(racers_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = {i, nullptr};
}

Racer* RaceManager::place(const std::string& resource, int32_t slot, const nlohmann::ordered_json& placement) {
    engine::GameObject* o = nullptr;
    try {
        o = world().instantiate(resource, racers_root.get(), placement);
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
    r->ride = {};
    r->ride.distance = -kGridStart - grid_spacing * static_cast<float>(slot);
    r->ride.lateral = slot % 2 == 0 ? -kGridSide : kGridSide;
    if (const RaceTrack* t = track.get(); t && t->valid()) r->place_on(*t);
    racers_.emplace_back(r);
    return r;
}

void RaceManager::set_phase(RacePhase p) {
    phase_ = p;
    tell_ui();
}

void RaceManager::tell_ui() {
    if (RaceUI* ui = race_ui.get()) ui->on_state_changed(state());
}

bool RaceManager::begin_countdown() {
    if (phase_ != RacePhase::Grid) return false;
    set_phase(RacePhase::Countdown);
    return true;
}

void RaceManager::start_race() {
    if (phase_ != RacePhase::Countdown) return;
    set_phase(RacePhase::Racing);
    world().events().add(engine::EventKind::Go);
    const AiStyle& style = *style_;
    bool flat_out = world().input().throttle() >= 1.0f;
    for (const auto& ref : racers_) {
        Racer* r = ref.get();
        if (!r) continue;
        r->set_controls(true);
        r->fix_stats();
        // A rider at full throttle as the lights go gets away quicker.
        bool launch = r->computer() ? world().random().range(0.0f, 1.0f) < style.launch_chance : flat_out;
        if (launch) r->ride.launch = kLaunchSeconds;
    }
    call_hooks("Countdown", [&](RaceHooks& h) { h.on_countdown_finished(*this); });
}

void RaceManager::pause_race() {
    if (!can_pause()) return;
    if (paused_) {
        world().set_time_scale(1);
        call_hooks("Resume", [&](RaceHooks& h) { h.on_resuming(*this); });
        paused_ = false;
        tell_ui();
        call_hooks("Resume", [&](RaceHooks& h) { h.on_resumed(*this); });
        restore_master_volume(world());
    } else {
        paused_ = true;
        tell_ui();
        world().set_time_scale(0);
        world().audio().master_volume = 0;
    }
}

THROTTLE_HOT void RaceManager::on_update() {
    if (!bikes_ride() || paused_) return;
    step(world().delta_time());
}

THROTTLE_HOT void RaceManager::step(float dt) {
    const RaceTrack* t = track.get();
    if (!(dt > 0) || !t || !t->valid()) return;
    clock_ += dt;
    lap_ = t->length();
    finish_line_ = static_cast<float>(race_laps()) * lap_;
    step_player_ = player();
    resolve_order();
    // Only a ride moves a bike: the furthest any came this frame is the lead.
    float lead = lead_at_;
    for (size_t rank = 0; rank < order_.size(); ++rank) lead = std::max(lead, ride_one(rank, dt));
    // Nothing is destroyed before the frame ends: the racers looked up above stand.
    sort_resolved();
    mark_lead(lead, dt);
    if (Racer* p = step_player_; p && p->lap_start >= 0 && !p->finished())
        ghost_.ride(clock_ - p->lap_start, t->wrap(p->ride.distance, p->cursor), p->ride.lateral);
    check_limit(step_player_, dt);
    const engine::GameObject* root = racers_root.get();
    for (const Place& p : order_)
        if (Racer* r = p.racer) r->place_on(*t, grid_at_origin_ && r->game_object().parent() == root);
}

THROTTLE_HOT void RaceManager::resolve_order() {
    for (Place& p : order_) p.racer = racers_[p.index].get();
}

// The nearest riders still racing ahead and behind.
THROTTLE_HOT Traffic RaceManager::traffic_around(size_t rank) const {
    Traffic t;
    for (size_t k = rank; k-- > 0;)
        if (Racer* o = at_rank(k); o && !o->finished()) {
            t.ahead = &o->ride;
            break;
        }
    for (size_t k = rank + 1; k < order_.size(); ++k)
        if (Racer* o = at_rank(k); o && !o->finished()) {
            t.behind = &o->ride;
            break;
        }
    return t;
}

engine::GameEvent& RaceManager::tell(engine::EventKind kind, const Racer& r) {
    engine::GameEvent& e = world().events().add(kind);
    e.who.assign(r.racer_name);
    e.player = r.is_player();
    return e;
}

// Returns how far the rider has come, or -infinity when it did not ride.
THROTTLE_HOT float RaceManager::ride_one(size_t rank, float dt) {
    Racer* r = at_rank(rank);
    if (!r || !r->controls_on()) return -std::numeric_limits<float>::infinity();
    const RaceTrack& t = *track;
    const float before = r->ride.distance;
    const int32_t falls = r->ride.falls;
    const bool wide = r->ride.sliding;
    const BikeStats& stats = r->stats();
    const CornerSpot spot = t.spot(before, r->cursor);
    RiderControls c;
    if (r->finished()) {
        c = ai_controls(r->ride, stats, cool_down_style(), r->plan, Traffic{}, t, spot, world().random());
    } else if (r->computer()) {
        c = ai_controls(r->ride, stats, *style_, r->plan, traffic_around(rank), t, spot, world().random());
    } else {
        const engine::Input& in = world().input();
        c = {in.throttle(), in.brake(), in.steer()};
    }
    ride(r->ride, stats, c, t, spot.here, dt);
    if (r->ride.falls != falls) tell(engine::EventKind::Fell, *r);
    else if (r->ride.sliding && !wide) tell(engine::EventKind::RanWide, *r);
    if (r->ride.sliding) r->wide_seconds += dt;
    if (r->ride.fallen()) r->down_seconds += dt;
    if (!r->finished()) hold_behind(rank, before);
    count_line(*r, before, dt);
    return r->ride.distance;
}

// A rider closing on one ahead on its own line stays behind it; the way past
// is another line. A rider down on the track is ridden round.
THROTTLE_HOT void RaceManager::hold_behind(size_t rank, float before) {
    Racer* r = at_rank(rank);
    if (r->ride.fallen()) return;
    for (size_t k = rank; k-- > 0;) {
        Racer* o = at_rank(k);
        if (!o || o->finished() || o->ride.fallen()) continue;
        // In race order: once one is well clear ahead, so are the rest.
        if (o->ride.distance - before > kFollowGap + kReach) break;
        if (std::fabs(o->ride.lateral - r->ride.lateral) >= kSameLine) continue;
        float limit = o->ride.distance - kFollowGap;
        if (r->ride.distance <= limit) continue;
        r->ride.distance = std::max(limit, std::min(before, r->ride.distance));
        r->ride.speed = std::min(r->ride.speed, o->ride.speed);
    }
}

// Laps are counted where a bike crosses the line, timed to the moment within
// the frame it crossed.
THROTTLE_HOT void RaceManager::count_line(Racer& r, float before, float dt) {
    const float lap = lap_;
    const float after = r.ride.distance;
    if (!(after > before)) return;
    for (float line = (std::floor(before / lap) + 1) * lap; line <= after; line += lap)
        over_line(r, line, clock_ - dt * (after - line) / (after - before));
}

// `r` is over the line `line` metres along at race seconds `at`: a lap ends
// and another begins, or the race is over for it.
void RaceManager::over_line(Racer& r, float line, float at) {
    if (r.lap_start >= 0 && line > 0) {
        float time = at - r.lap_start;
        if (r.best_lap <= 0 || time < r.best_lap) r.best_lap = time;
        if (!r.finished()) tell_lap(r, static_cast<int32_t>(std::lround(line / lap_)), time);
    }
    if (&r == step_player_ && !r.finished()) ghost_.cross_line(r.lap_start >= 0 && line > 0 ? at - r.lap_start : -1, r.ride.lateral);
    // The first lap is timed from GO, as the race is: the run up from the
    // grid is part of it, and a one-lap race's lap is its time.
    r.lap_start = line > 0 ? at : 0;
    if (!r.finished() && line >= finish_line_ - 1e-3f) {
        cross_line(r, at);
        if (r.is_player()) begin_finish(r.finish_order);
    }
}

// Race order, leader first: those over the line by when they crossed, then
// the rest by how far they have come. Nearly sorted from the frame before, so
// an insertion sort is a pass or two.
void RaceManager::sort_order() {
    resolve_order();
    sort_resolved();
}

THROTTLE_HOT inline bool RaceManager::ahead(const Place& a, const Place& b) {
    const Racer* x = a.racer;
    const Racer* y = b.racer;
    if (!x || !y) return x != nullptr && y == nullptr;
    if (x->finished() || y->finished()) {
        if (x->finished() && y->finished()) return x->finish_order < y->finish_order;
        return x->finished();
    }
    if (x->ride.distance != y->ride.distance) return x->ride.distance > y->ride.distance;
    return a.index < b.index;
}

// Most frames nobody passes anybody: the order is only checked.
THROTTLE_HOT void RaceManager::sort_resolved() {
    for (size_t i = 1; i < order_.size(); ++i)
        if (ahead(order_[i], order_[i - 1])) {
            reorder_from(i);
            break;
        }
    for (size_t rank = 0; rank < order_.size(); ++rank)
        if (Racer* r = at_rank(rank)) r->position = static_cast<int32_t>(rank) + 1;
}

// The insertion sort from the first place out of order; the places above it are in order.
void RaceManager::reorder_from(size_t first) {
    for (size_t i = first; i < order_.size(); ++i)
        for (size_t j = i; j > 0 && ahead(order_[j], order_[j - 1]); --j) {
            if (phase_ == RacePhase::Racing) tell_pass(order_[j].racer, order_[j - 1].racer, static_cast<int32_t>(j));
            std::swap(order_[j], order_[j - 1]);
        }
}

// Once every opponent is home, a player still riding has kFinishLimitSeconds
// to finish, and is then placed last.
THROTTLE_HOT void RaceManager::check_limit(Racer* p, float dt) {
    if (phase_ != RacePhase::Racing || !p || p->finished()) return;
    if (crossed_ < static_cast<int32_t>(racers_.size()) - 1) return;
    limit_ = limit_ < 0 ? kFinishLimitSeconds : std::max(0.0f, limit_ - dt);
    if (limit_ > 0) return;
    cross_line(*p, clock_);
    sort_order();
    begin_finish(p->finish_order);
}

void RaceManager::cross_line(Racer& r, float at) {
    r.finish_order = ++crossed_;
    r.finish_time = at;
    if (first_home_ < 0) first_home_ = at;
    engine::GameEvent& e = tell(engine::EventKind::Finished, r);
    e.position = r.finish_order;
    e.time = at;
}

void RaceManager::tell_lap(const Racer& r, int32_t lap, float time) {
    engine::GameEvent& e = tell(engine::EventKind::Lap, r);
    e.lap = lap;
    e.time = time;
}

// `rider` goes past `other` into place `place` (1-based); only the player's own passes are told.
void RaceManager::tell_pass(const Racer* rider, const Racer* other, int32_t place) {
    if (!rider || !other) return;
    const bool passed = rider->is_player();
    if (!passed && !other->is_player()) return;
    engine::GameEvent& e = tell(passed ? engine::EventKind::Passed : engine::EventKind::WasPassed, passed ? *other : *rider);
    e.player = true;
    e.position = passed ? place : place + 1;
}

float RaceManager::mark_at(size_t mark) const { return lead_from_ + static_cast<float>(mark) * kGapStep; }

// Times the marks the leader passed this frame, to the moment within it.
THROTTLE_HOT void RaceManager::mark_lead(float lead, float dt) {
    if (!(lead > lead_at_)) return;
    for (; next_mark_ < marks_ && next_mark_at_ <= lead; next_mark_at_ = mark_at(++next_mark_))
        lead_time(next_mark_) = clock_ - dt * (lead - next_mark_at_) / (lead - lead_at_);
    lead_at_ = lead;
    lead_clock_ = clock_;
}

// When the leader was where `distance` is, between the two marks around it.
float RaceManager::lead_time_at(float distance) const {
    const size_t oldest = next_mark_ > lead_times_.size() ? next_mark_ - lead_times_.size() : 0;
    float at = std::clamp((distance - lead_from_) / kGapStep, static_cast<float>(oldest), static_cast<float>(marks_ - 1));
    size_t k = std::max(oldest, static_cast<size_t>(at));
    if (k >= next_mark_) return lead_clock_;
    float before = lead_time(k);
    if (k + 1 < next_mark_) return before + (lead_time(k + 1) - before) * (at - static_cast<float>(k));
    // Beyond the last mark passed: between it and where the leader is now.
    float mark = mark_at(k);
    if (!(lead_at_ > mark)) return lead_clock_;
    return before + (lead_clock_ - before) * std::min(1.0f, (distance - mark) / (lead_at_ - mark));
}

float RaceManager::gap_of(const Racer& r) const {
    if (!started() || lead_times_.empty()) return -1;
    if (r.finished()) return r.finish_time - first_home_;
    return std::max(0.0f, clock_ - lead_time_at(r.ride.distance));
}

// A rider still out once the race is over finishes, at its pace so far, the
// distance it has left.
float RaceManager::estimate_of(const Racer& r, size_t index) const {
    float start = index < starts_.size() ? starts_[index] : 0.0f;
    float ridden = r.ride.distance - start;
    if (!(clock_ > 0) || !(ridden > 0)) return 0;
    return clock_ * (finish_distance() - start) / ridden;
}

bool RaceManager::finish_player(int32_t position, std::string& why) {
    Racer* p = player();
    if (!p) why = "the race has no player bike";
    else if (on_grid()) why = "the race has not started";
    else if (paused_) why = "the race is paused";
    else if (completed()) why = "the race is over";
    else if (position < 1 || static_cast<size_t>(position) > racers_.size())
        why = "position must be 1 to " + std::to_string(racers_.size());
    else if (crossed_ > position - 1)
        why = std::to_string(crossed_) + " opponent(s) already over the line";
    if (!why.empty()) return false;

    float line = finish_distance();
    while (crossed_ < position - 1) {
        Racer* next = nullptr;
        for (const auto& ref : racers_) {
            Racer* r = ref.get();
            if (r && r != p && !r->finished() && (!next || r->ride.distance > next->ride.distance)) next = r;
        }
        if (!next) break;
        next->ride.distance = std::max(next->ride.distance, line);
        cross_line(*next, clock_);
    }
    p->ride.distance = std::max(p->ride.distance, line);
    cross_line(*p, clock_);
    sort_order();
    begin_finish(p->finish_order);
    return true;
}

void RaceManager::begin_finish(int32_t position) {
    set_phase(RacePhase::Finishing);
    // The player's best lap of the race, kept when it beats the track's record.
    if (Racer* p = player(); p && p->best_lap > 0 && record_lap(world().store(), world().scene_name(), p->best_lap))
        best_lap_ = p->best_lap;
    ghost_.keep(world().store(), false);
    if (RaceUI* ui = race_ui.get()) ui->stop_countdown();
    start_routine(finish_sequence(position), "FinishSequence");
    call_hooks("RaceResult", [&](RaceHooks& h) { h.on_race_result(*this, position); });
}

engine::Routine RaceManager::finish_sequence(int32_t position) {
    call_hooks("RaceEnd", [&](RaceHooks& h) { h.on_finish_started(*this, position); });
    if (RaceUI* ui = race_ui.get()) ui->show_finish();
    co_await engine::wait_seconds(2);
    world().set_time_scale(1);
    set_phase(RacePhase::Complete);
    co_await engine::wait_seconds(0.5f);
    call_hooks("RaceCompleted", [&](RaceHooks& h) { h.on_race_completed(*this); });
}

void RaceManager::fill_view(RaceView& out) {
    out.phase = phase_;
    out.paused = paused_;
    out.state = state();
    out.race_time = race_time();
    out.track_length = lap_length();
    out.finish_limit = limit_;
    out.time_left = -1;
    RaceUI* ui = race_ui.get();
    out.countdown = ui ? ui->countdown_phase() : CountdownPhase::None;
    out.countdown_number = ui ? ui->countdown_number() : 0;
    out.finish_text = ui ? ui->finish() : std::string_view{};

    const RaceTrack* t = track ? track.get() : world().find_component<RaceTrack>();
    out.track = {};
    if (t && t->valid())
        out.track = {t->track_name, t->length(), t->width, std::span<const engine::Vec3>(t->points),
                     std::span<const Corner>(t->corners()), best_lap_};

    const float lap = lap_length();
    const int32_t laps = race_laps();
    size_t n = 0;
    for (size_t i = 0; i < racers_.size() && n < views_.size(); ++i) {
        Racer* r = racers_[i].get();
        if (!r) continue;
        RacerView& v = views_[n++];
        const BikeState& s = r->ride;
        // Where the frame's ride put it; a racer not placed yet is looked up.
        const TrackPose* placed = r->placed();
        TrackPose pose = placed ? *placed : t && t->valid() ? t->pose(s.distance, s.lateral) : TrackPose{};
        float whole = std::floor(s.distance / lap);
        v.name = r->racer_name;
        v.player = r->is_player();
        v.x = pose.position.x;
        v.z = pose.position.z;
        v.heading = pose.heading();
        v.lateral = s.lateral;
        v.distance = s.distance;
        v.laps = laps;
        v.finished = r->finished();
        v.lap = lap_of(*r);
        v.lap_progress = v.finished ? 1.0f : std::clamp(s.distance / lap - whole, 0.0f, 1.0f);
        v.speed = r->speed_kmh();
        v.top_speed = r->top_speed();
        v.position = r->position;
        v.estimated = !r->finished() && phase_ == RacePhase::Complete && !r->is_player();
        v.time = r->finished() ? r->finish_time : v.estimated ? estimate_of(*r, i) : 0;
        v.gap = gap_of(*r);
        v.best_lap = r->best_lap;
        v.falls = s.falls;
        v.wide_seconds = r->wide_seconds;
        v.down_seconds = r->down_seconds;
        v.sliding = s.sliding;
        v.fallen = s.fallen();
    }
    if (phase_ == RacePhase::Complete) settle_estimates(std::span<RacerView>(views_.data(), n), first_home_);
    out.racers = std::span<const RacerView>(views_.data(), n);
    fill_player_view(out.player);
    Racer* p = player();
    if (t && p)
        ghost_.fill(*t, p->lap_start >= 0 && !p->finished(), clock_ - p->lap_start, t->wrap(p->ride.distance), out.ghost);
    else
        out.ghost = {};
}

void RaceManager::fill_player_view(PlayerView& out) const {
    const engine::Input& in = world().input();
    out = {};
    out.throttle = in.throttle();
    out.brake = in.brake();
    out.steer = in.steer();
    const RaceTrack* t = track.get();
    Racer* p = player();
    if (t && t->valid() && p) read_corner_ahead(*t, p->ride.distance, p->stats().handling, out);
}

THROTTLE_COMPONENT(RaceManager)

}  // namespace racekit
