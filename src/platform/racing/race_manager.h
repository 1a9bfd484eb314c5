#pragma once
// The race manager: the race's state, settings and reward table, the racers on
// a closed track, the pause toggle and the finish sequence. A game plugs in
// through RacePreferencesLoader and RaceHooks (race_hooks.h).
//
// AI pace: an AI bike rides at its top speed times the difficulty's pace
// (easy 0.80, medium 0.86, hard 0.92), with a slow +-3% swell of its own so
// riders of close speed trade places. A player on a 70 km/h bike at full
// throttle therefore beats a hard 60-80 km/h rider (55-74 km/h on the road)
// about four races in five, and a faster bike wins outright: the garage is
// what gets a rider up the ladder.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"
#include "platform/racing/race_hooks.h"
#include "platform/racing/race_types.h"
#include "platform/racing/race_view.h"

namespace racing {

class Racer;
class RaceUI;

float difficulty_pace(AiDifficulty d);

class RaceManager : public engine::Component {
    THROTTLE_CLASS(RaceManager)
public:
    static void describe(engine::ClassBuilder<RaceManager>& b);

    RaceSettings raceSettings;
    std::vector<RaceReward> raceRewards;
    bool loadRacePreferences = true;     // the game's preferences are always applied
    float trackLength = 850;             // metres a lap: about 45 s at 70 km/h
    std::string playerVehicle;           // the player's bike template; set by the preferences loader
    std::vector<std::string> opponentVehicles;  // opponent templates, used in turn
    std::vector<std::string> opponentNames;     // racer names, used in turn; empty: the template's
    float gridSpacing = 2;               // metres between bikes on the grid
    engine::Ref<engine::GameObject> racersRoot;  // where the bikes are placed
    engine::Ref<RaceUI> raceUI;
    engine::Ref<RaceHooks> hooks;

    void on_create() override;
    void on_start() override;
    void on_update() override;

    // The race's pause control: pauses a running race, resumes a paused one.
    void PauseRace();

    static RaceManager* of(const engine::World& world);
    RaceState state() const { return state_; }
    bool is_paused() const { return state_ == RaceState::Paused; }
    bool completed() const { return completed_; }  // the player is over the line
    bool started() const { return started_; }      // GO has been given
    AiDifficulty difficulty() const;
    RaceType race_type() const;
    float race_time() const { return race_time_; }
    float finish_distance() const;
    const std::vector<engine::Ref<Racer>>& racers() const { return racers_; }
    Racer* player() const;

    // The race user interface's countdown: the race state becomes racing.
    bool begin_countdown();
    // GO: every racer's controls come on.
    void start_race();
    // The player crosses the line of the last lap in `position`, the opponents
    // ahead of it crossing first. False, with why, when the race cannot end so.
    bool finish_player(int32_t position, std::string& why);

    void fill_view(RaceView& out);

    // Runs a hook of the game, guarded.
    template <class F>
    void call_hooks(const char* what, F&& f);

private:
    void set_state(RaceState s);
    void spawn_racers();
    Racer* place(const std::string& resource, int32_t slot);
    void step(float dt);
    void rank();
    void cross_line(Racer& r);
    void begin_finish(int32_t position);
    engine::Routine FinishSequence(int32_t position);

    RaceState state_ = RaceState::StartingGrid;
    bool completed_ = false;
    bool started_ = false;
    float race_time_ = 0;
    float pace_ = 0.92f;
    int32_t crossed_ = 0;  // racers over the line
    std::vector<engine::Ref<Racer>> racers_;
    std::vector<RacerView> views_;
};

template <class F>
void RaceManager::call_hooks(const char* what, F&& f) {
    if (RaceHooks* h = hooks.get()) world().guard(*h, what, [&] { f(*h); });
}

}  // namespace racing
