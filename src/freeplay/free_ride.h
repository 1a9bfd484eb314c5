#pragma once
// The free-play ride: the bike's riding inputs (the keys, as in a race) or the
// riding buttons ride the bike on the ride's track, from wherever the set-up
// placed it. A display reads the ride as it reads a race: one rider, laps
// without end and the time left. Laps are counted where the bike crosses
// the start line and timed; the best lap is kept under "BestTime", which the
// lap timer shows. When the timer runs out the ride is over, once: the bike
// rolls to a stop and the ride-over panel gives the laps, the best lap and the
// way back to the menu. Without a timer it rides until the player leaves.
//
// A time trial (freeplay/time_trial.h) rides the same way on the track it
// places, and keeps its best laps by track instead of under "BestTime".
//
// The bike's scene object moves only once it rides, so the checkpoint ring
// counts real riding.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/events.h"
#include "platform/engine/widgets.h"
#include "platform/racekit/bike_physics.h"
#include "platform/racekit/ghost_run.h"
#include "platform/racekit/race_view.h"

namespace racekit { class RaceTrack; }
namespace race { class TimeCounter; }

namespace freeplay {

class FreeRide : public racekit::RaceViewSource {
    THROTTLE_CLASS(FreeRide)
public:
    static void describe(engine::ClassBuilder<FreeRide>& b);

    engine::Ref<racekit::RaceTrack> track;
    engine::Ref<race::TimeCounter> timer;
    engine::Ref<engine::Label> lap_text;    // the lap being ridden
    engine::Ref<engine::Label> best_text;   // the best lap
    engine::Ref<engine::Label> speed_text;
    engine::Ref<engine::GameObject> ride_over;     // shown when the time is up
    engine::Ref<engine::Label> ride_over_text;      // the laps and the best lap
    int32_t laps = 0;      // laps completed
    float best_lap = 0;     // seconds, this ride; 0 before a whole lap
    float last_lap = 0;     // seconds, the lap completed last; 0 before one

    // The riding buttons. Whichever the player used last, these or the riding
    // inputs, rides the bike.
    void throttle();  // opens the throttle, lets the brake go
    void brake();     // closes the throttle, brakes
    void left();      // moves the line a quarter of the track to the left
    void right();

    void on_create() override;
    void on_start() override;
    void on_update() override;
    void fill_view(racekit::RaceView& out) override;

    const racekit::BikeState& state() const { return ride_; }
    bool over() const { return over_; }
    const racekit::GhostRun& ghost() const { return ghost_; }
    const std::vector<float>& lap_times() const { return lap_times_; }
    float stored_best() const { return stored_best_; }
    // Seconds into the lap being timed; 0 before one, and once the ride is over.
    float lap_seconds() const { return lap_start_ >= 0 && !over_ ? clock_ - lap_start_ : 0; }

    // Before the ride starts: its bests are the time trial's of the track of `scene`.
    void keep_bests_as_trial(std::string scene) { trial_scene_ = std::move(scene); }

private:
    racekit::RiderControls riding_inputs() const;
    racekit::RiderControls riding_controls(float dt);
    void ride(float dt);
    void count_laps(float before);
    engine::GameEvent& tell(engine::EventKind kind);
    static const char* view_name() { return "You"; }  // the one rider's name on displays and in events
    void finish();
    void show_speed();
    void show_lap();
    float read_stored_best() const;
    void write_stored_best(float lap);

    engine::Ref<engine::GameObject> bike_;
    racekit::BikeStats stats_;
    racekit::BikeState ride_;
    racekit::RiderControls controls_;  // the buttons' throttle and brake
    racekit::RiderControls inputs_;    // the riding inputs as last seen
    bool by_buttons_ = true;          // the buttons were used last
    uint32_t ride_asks_ = 0;          // the inputs' outright asks as last seen
    racekit::RacerView view_;          // the one rider a display is shown
    racekit::TrackPose pose_;          // where the bike was last put on the track
    bool posed_ = false;
    float line_ = 0;        // the lateral offset the rider steers for
    float clock_ = 0;       // seconds ridden
    float lap_start_ = -1;  // when the lap being ridden began; < 0 before the line
    bool on_the_line_ = false;  // set off from the start line: its first lap counts
    float stored_best_ = 0;  // the stored best as last read or written
    std::string trial_scene_;  // a time trial's track scene; empty for the free ride
    std::vector<float> lap_times_;
    int32_t shown_speed_ = -1;
    bool over_ = false;
    racekit::GhostRun ghost_;  // the track's best lap riding along; a faster lap takes its place at once
};

}  // namespace freeplay
