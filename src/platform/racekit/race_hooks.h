#pragma once
// Where a game plugs into the race manager. A game derives from these, puts
// its component in the race scene, and the race manager calls it at fixed
// points of the race. Every call is guarded: a fault is logged, the race goes on.

#include <cstdint>

#include "platform/engine/component.h"

namespace racekit {

class RaceManager;

// Applies the game's race preferences when the race manager is created. The
// race manager looks for one in the scene.
class RacePreferencesLoader : public engine::Component {
    THROTTLE_CLASS(RacePreferencesLoader)
public:
    static void describe(engine::ClassBuilder<RacePreferencesLoader>&) {}
    virtual void load_race_preferences(RaceManager& /*race*/) {}
};

class RaceHooks : public engine::Component {
    THROTTLE_CLASS(RaceHooks)
public:
    static void describe(engine::ClassBuilder<RaceHooks>&) {}
    // The player's bike was placed in the scene (its controls still off).
    virtual void on_player_spawned(RaceManager&, engine::GameObject& /*bike*/) {}
    // GO: every racer's controls are on.
    virtual void on_countdown_finished(RaceManager&) {}
    // The player crossed the line in `position`; the finish sequence begins.
    virtual void on_finish_started(RaceManager&, int32_t /*position*/) {}
    // Right after the finish shot began: pay and show the result.
    virtual void on_race_result(RaceManager&, int32_t /*position*/) {}
    // After every reward text the race user interface shows.
    virtual void on_reward_text_shown(RaceManager&) {}
    // Half a second after the race-complete panels came up.
    virtual void on_race_completed(RaceManager&) {}
    // A paused race resumes: before it goes on, and once it has.
    virtual void on_resuming(RaceManager&) {}
    virtual void on_resumed(RaceManager&) {}
};

}  // namespace racekit
