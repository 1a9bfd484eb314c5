#pragma once
// The riding scene's countdown clock: loses a second per second of game time,
// and shows the stored best time and the lap count. When it has run out it
// says "GAME OVER" once.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/widgets.h"

class CheckPoints;

// t seconds as "MM:SS": whole minutes, then the whole seconds of the remainder.
std::string clock_text(float seconds);

class TimeCounter : public engine::Component {
    THROTTLE_CLASS(TimeCounter)
public:
    static void describe(engine::ClassBuilder<TimeCounter>& b);

    float timeLeft = 0;
    float besttime = 0;
    float Grandtotal_Time = 0;
    engine::Ref<engine::Label> BesttimeText;
    engine::Ref<engine::Label> LapText;
    engine::Ref<engine::Label> TotalLapText;
    int32_t Total_Lap = 0;
    int32_t LapNumber = 0;
    float LapCompleteTime = 0;
    float MystartTime = 0;
    engine::Ref<engine::Label> text;
    bool clock = false;
    float mins = 0, secs = 0;
    float StoreTime = 0;
    engine::Ref<CheckPoints> Point;
    engine::Ref<engine::GameObject> Flag;

    void on_start() override;
    void on_update() override;
    engine::Routine tick();

private:
    bool over_ = false;  // "GAME OVER" has been said
};
