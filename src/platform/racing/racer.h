#pragma once
// One bike in the race: its name and where it is on the track. The race manager
// moves every racer each frame; the bike's own controller says how fast it may go.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

namespace bikekit { class PlayerBikeController; }

namespace racing {

class AIMotorbikeController;

class Racer : public engine::Component {
    THROTTLE_CLASS(Racer)
public:
    static void describe(engine::ClassBuilder<Racer>& b);

    std::string racerName = "Racer";

    // Where the racer is; the race manager writes these.
    float distance = 0;       // metres from the start line
    float speed = 0;          // km/h
    int32_t position = 1;
    int32_t finishOrder = 0;  // 1 for the first over the line; 0 while riding
    float finishTime = 0;

    bool is_player() const { return game_object().compare_tag("Player"); }
    bool finished() const { return finishOrder > 0; }
    float top_speed() const;     // km/h: the forward speed limit or the AI's top speed
    void set_controls(bool on);  // switches the bike's own control on or off

    // One step of `dt` game seconds. The player's bike heads for throttle x its
    // limit; an AI bike for its top speed x `pace`.
    void ride(float dt, float throttle, float pace);

    // A slow swell in an AI rider's pace, so riders of close speed swap places.
    float pacePhase = 0;   // radians
    float pacePeriod = 12; // seconds
    float paceSwing = 0.03f;  // +- fraction of the top speed

    void on_create() override;

private:
    engine::Ref<bikekit::PlayerBikeController> bike_;
    engine::Ref<AIMotorbikeController> ai_;
    float ridden_ = 0;  // seconds since the controls came on
};

}  // namespace racing
