#pragma once
// The race manager: the race's phase, settings and reward table, the racers on
// the scene's track, the pause toggle and the finish sequence. A game plugs in
// through RacePreferencesLoader and RaceHooks (race_hooks.h).
//
// Each racing frame, front to back in race order: every racer rides a step
// (the player on the player's inputs, the others on the AI), a racer closing
// on one ahead on the same line is held behind it, laps and finishes are
// counted where bikes cross the line, the order is sorted again, and every
// racer's scene object goes where the racer is. Once every opponent is home a
// player still riding has a limit, and after it is placed last.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/events.h"
#include "platform/engine/routine.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/ai_rider.h"
#include "platform/racekit/ghost_run.h"
#include "platform/racekit/race_hooks.h"
#include "platform/racekit/race_types.h"
#include "platform/racekit/race_view.h"

namespace racekit {

class Racer;
class RaceTrack;
class RaceUI;

inline constexpr float kFinishLimitSeconds = 30;

class RaceManager : public RaceViewSource {
    THROTTLE_CLASS(RaceManager)
public:
    static void describe(engine::ClassBuilder<RaceManager>& b);

    RaceSettings race_settings;
    std::vector<RaceReward> race_rewards;
    bool load_race_preferences = true;     // the game's preferences are always applied
    engine::Ref<RaceTrack> track;        // the track raced on; empty: the scene's
    std::string player_vehicle;           // the player's bike template; set by the preferences loader
    // How it is placed: its name and overrides ({"name": ..., "set": {...}}), from the same loader.
    nlohmann::ordered_json player_placement;
    std::vector<std::string> opponent_vehicles;  // opponent templates, used in turn
    std::vector<std::string> opponent_names;     // racer names, used in turn; empty: the template's
    float grid_spacing = 3;               // metres between bikes on the grid
    engine::Ref<engine::GameObject> racers_root;  // where the bikes are placed
    engine::Ref<RaceUI> race_ui;
    engine::Ref<RaceHooks> hooks;

    void on_create() override;
    void on_start() override;
    void on_update() override;

    // The race's pause control: pauses a running race, resumes a paused one.
    void pause_race();

    static RaceManager* of(const engine::WorldApi& world);
    RacePhase phase() const { return phase_; }
    RaceState state() const { return race_state(phase_, paused_); }
    bool is_paused() const { return paused_; }
    // Named moments of a race.
    bool on_grid() const { return phase_ == RacePhase::Grid; }
    bool can_pause() const { return phase_ == RacePhase::Countdown || phase_ == RacePhase::Racing; }
    bool bikes_ride() const { return phase_ == RacePhase::Racing || phase_ == RacePhase::Finishing; }
    bool completed() const { return phase_ == RacePhase::Finishing || phase_ == RacePhase::Complete; }  // the player is home
    bool started() const { return bikes_ride() || phase_ == RacePhase::Complete; }  // GO has been given

    AiDifficulty difficulty() const;
    RaceType race_type() const;
    float race_time() const;  // seconds since GO; stops when the player is home
    float lap_length() const;
    float finish_distance() const;
    int32_t race_laps() const { return std::max(race_settings.laps, 1); }
    int32_t lap_of(const Racer& r) const;  // 1-based, at most the race's laps
    // Seconds left before a player still riding is placed last; < 0 while an opponent rides.
    float finish_limit() const;
    const std::vector<engine::Ref<Racer>>& racers() const { return racers_; }
    Racer* player() const;

    // The race user interface's countdown: the race state becomes racing.
    bool begin_countdown();
    // GO: every racer's controls come on.
    void start_race();
    // The player crosses the line of the last lap in `position`, the opponents
    // ahead of it crossing first. False, with why, when the race cannot end so.
    bool finish_player(int32_t position, std::string& why);

    const GhostRun& ghost() const { return ghost_; }

    void fill_view(RaceView& out) override;
    void fill_player_view(PlayerView& out) const;

    // Runs a hook of the game, guarded.
    template <class F>
    void call_hooks(const char* what, F&& f);

private:
    void set_phase(RacePhase p);
    void tell_ui();
    void spawn_racers();
    Racer* place(const std::string& resource, int32_t slot, const nlohmann::ordered_json& placement = nullptr);
    void step(float dt);
    void resolve_order();
    Racer* at_rank(size_t rank) const { return order_[rank].racer; }
    Traffic traffic_around(size_t rank) const;
    float ride_one(size_t rank, float dt);
    void hold_behind(size_t rank, float before);
    void count_line(Racer& r, float before, float dt);
    // What happens seldom in a racing frame is kept apart from what runs for
    // every bike every frame, so that stays small in the instruction cache.
    [[gnu::cold]] void over_line(Racer& r, float line, float at);
    void sort_order();
    void sort_resolved();  // the same, with the racers as last looked up
    [[gnu::cold]] void reorder_from(size_t first);
    struct Place;
    static bool ahead(const Place& a, const Place& b);  // `a` goes before `b` in race order
    void check_limit(Racer* player, float dt);
    [[gnu::cold]] void cross_line(Racer& r, float at);
    [[gnu::cold]] engine::GameEvent& tell(engine::EventKind kind, const Racer& r);  // a race event about `r`
    [[gnu::cold]] void tell_lap(const Racer& r, int32_t lap, float time);
    [[gnu::cold]] void tell_pass(const Racer* rider, const Racer* other, int32_t place);
    void mark_lead(float lead, float dt);  // `lead`: metres, the furthest any bike has come
    float mark_at(size_t mark) const;      // metres from the start line
    float lead_time_at(float distance) const;
    float& lead_time(size_t mark) { return lead_times_[mark & (lead_times_.size() - 1)]; }
    float lead_time(size_t mark) const { return lead_times_[mark & (lead_times_.size() - 1)]; }
    float gap_of(const Racer& r) const;
    float estimate_of(const Racer& r, size_t index) const;
    [[gnu::cold]] void begin_finish(int32_t position);
    engine::Routine finish_sequence(int32_t position);

    RacePhase phase_ = RacePhase::Grid;
    bool paused_ = false;
    float clock_ = 0;       // race seconds since GO
    float limit_ = -1;      // seconds left on the finish limit; < 0 when none runs
    int32_t crossed_ = 0;   // racers over the line
    float best_lap_ = 0;    // the player's stored best on this track
    float lap_ = 1, finish_line_ = 1;  // metres, for the frame being ridden
    bool grid_at_origin_ = false;
    mutable engine::Ref<Racer> player_;
    Racer* step_player_ = nullptr;  // player(), looked up once a step; a frame destroys nothing
    std::vector<engine::Ref<Racer>> racers_;  // spawn order, the player first
    // Race order, leader first: which of racers_ each place holds, and that
    // racer as looked up at the start of this frame (null when gone).
    struct Place {
        size_t index;
        Racer* racer;
    };
    std::vector<Place> order_;
    const AiStyle* style_ = nullptr;
    std::vector<RacerView> views_;
    // The race seconds at which the leader first reached each kGapStep metres
    // from the back of the grid: a gap is then the time between two bikes at
    // the same place, which does not swing with the leader's speed.
    std::vector<float> lead_times_;  // the latest marks, each at its number modulo the size (a power of two)
    size_t marks_ = 0;               // marks from the first to the finish
    float lead_from_ = 0;   // metres: where the first mark is
    size_t next_mark_ = 0;  // the first mark the leader has not reached
    float next_mark_at_ = 0;  // where it is
    float lead_at_ = 0;     // metres: the furthest the leader has come
    float lead_clock_ = 0;  // race seconds when it was there
    float first_home_ = -1; // race seconds at which the first racer crossed the line
    std::vector<float> starts_;  // each racer's place on the grid, metres, in spawn order
    GhostRun ghost_;
};

template <class F>
void RaceManager::call_hooks(const char* what, F&& f) {
    if (RaceHooks* h = hooks.get()) world().guard(*h, what, [&] { f(*h); });
}

}  // namespace racekit
