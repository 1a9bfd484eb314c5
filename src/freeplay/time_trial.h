#pragma once
// The time trial: the player alone on a career track already reached, with the
// bike and upgrades the career races, against the track's ghost, lap after lap
// until they pause and leave. The scene's FreeRide rides it with no timer; this
// sets it up: the track chosen ("TimeTrialTrack", the track's race scene) is
// placed from its template and the bike is given the garage's values. A track
// not reached yet is not placed: the scene shows why, and nothing rides.
//
// Each lap's time is shown; the session's best and the stored best of the
// track's time trials ("TimeTrialBest" + scene) are kept, and a lap faster
// than the track's ghost becomes its ghost, as in races.

#include <string>

#include "platform/bikekit/bike_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/widgets.h"

namespace freeplay {

class FreeRide;

// The time trial's scene (outside the build list: the free-play menu, the
// command line and the console's `load` open it).
inline constexpr const char* kTimeTrialScene = "TimeTrial";

class TimeTrial : public engine::Component {
    THROTTLE_CLASS(TimeTrial)
public:
    static void describe(engine::ClassBuilder<TimeTrial>& b);

    engine::Ref<FreeRide> ride;
    engine::Ref<bikekit::PlayerBikeController> bike;
    engine::Ref<engine::GameObject> track_root;    // where the track is placed
    engine::Ref<engine::GameObject> game_play;     // the riding panel
    engine::Ref<engine::GameObject> pause_panel;
    engine::Ref<engine::GameObject> refused_panel; // shown instead of a ride on a track not reached
    engine::Ref<engine::Label> refused_text;
    engine::Ref<engine::Label> track_text;         // the track's name
    engine::Ref<engine::Label> laps_text;          // the laps ridden, the lap times and the bests
    engine::Ref<engine::Label> clock_text;         // the lap being ridden and its time so far
    std::string track;    // the scene of the track ridden; empty when refused
    std::string refusal;  // why nothing rides; empty when it does

    void on_create() override;
    void on_update() override;

    void pause();
    void resume();
    void leave();    // back to the free-play menu
    void restart();  // the same track from the line

private:
    void refuse(const std::string& why);
    void give_bike_its_values();
    void show_laps();
    void show_clock();

    size_t shown_laps_ = static_cast<size_t>(-1);
    float shown_stored_ = -1;
    int shown_tenths_ = -1;
};

}  // namespace freeplay
