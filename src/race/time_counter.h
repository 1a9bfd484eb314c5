#pragma once
// The riding scene's countdown clock: loses a second per second of game time,
// and shows the stored best time and the lap count. When it has run out it
// says "GAME OVER" once.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/widgets.h"

namespace race {

class CheckPoints;

// t seconds as "MM:SS": whole minutes, then the whole seconds of the remainder.
std::string clock_text(float seconds);

class TimeCounter : public engine::Component {
    THROTTLE_CLASS(TimeCounter)
public:
    static void describe(engine::ClassBuilder<TimeCounter>& b);

    float time_left = 0;
    float best_time = 0;
    float grand_total_time = 0;
    engine::Ref<engine::Label> best_time_text;
    engine::Ref<engine::Label> lap_text;
    engine::Ref<engine::Label> total_lap_text;
    int32_t total_lap = 0;
    int32_t lap_number = 0;
    float lap_complete_time = 0;
    float my_start_time = 0;
    engine::Ref<engine::Label> text;
    bool clock = false;
    float mins = 0, secs = 0;
    float store_time = 0;
    engine::Ref<CheckPoints> point;
    engine::Ref<engine::GameObject> flag;

    void on_start() override;
    void on_update() override;
    engine::Routine tick();

private:
    bool over_ = false;  // "GAME OVER" has been said
};

}  // namespace race
