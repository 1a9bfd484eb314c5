#pragma once
// The free-play menu's time-trial panel: a button for each career track, the
// tracks not reached yet greyed with the level that opens them, the others
// with the best lap of their time trials. A button rides its track's time
// trial (the scene "TimeTrial", freeplay/time_trial.h).

#include <cstdint>
#include <string>
#include <vector>

#include "freeplay/trial_tracks.h"
#include "platform/engine/component.h"
#include "platform/engine/widgets.h"

namespace freeplay {

class TimeTrialMenu : public engine::Component {
    THROTTLE_CLASS(TimeTrialMenu)
public:
    static void describe(engine::ClassBuilder<TimeTrialMenu>& b);

    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<engine::GameObject>> buttons;  // a button a track, in the ladder's order
    std::vector<engine::Ref<engine::Label>> notes;          // beside each: its best, or why it is greyed

    void show();
    void hide();
    void ride(int32_t index);  // the time trial of the track of that button

private:
    std::vector<TrialTrack> tracks_;  // read when the panel is first shown
    bool read_ = false;
};

}  // namespace freeplay
