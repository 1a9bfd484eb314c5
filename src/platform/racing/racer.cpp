/*
 * Moves one bike along the track as a single distance. ride takes a target speed from the
 * controllers found in on_create, eases the speed towards it and adds the metres covered. Where a
 * bike has both controllers, the player's decides the speed.
 */
#include "platform/racing/racer.h"

#include <algorithm>
#include <cmath>

#include "platform/bikekit/bike_controller.h"
#include "platform/racing/ai_motorbike_controller.h"

namespace racing {

void Racer::describe(engine::ClassBuilder<Racer>& b) {
    b.field("racerName", &Racer::racerName);
    b.field("distance", &Racer::distance);
    b.field("speed", &Racer::speed);
    b.field("position", &Racer::position);
    b.field("finishOrder", &Racer::finishOrder);
    b.field("finishTime", &Racer::finishTime);
    b.field("pacePhase", &Racer::pacePhase);
    b.field("pacePeriod", &Racer::pacePeriod);
    b.field("paceSwing", &Racer::paceSwing);
}

void Racer::on_create() {
    bike_ = game_object().get_component<bikekit::PlayerBikeController>();
    ai_ = game_object().get_component<AIMotorbikeController>();
}

float Racer::top_speed() const {
    if (auto* b = bike_.get()) return b->settings.forwardSpeedLimit;
    if (auto* a = ai_.get()) return a->topSpeed;
    return 0;
}

void Racer::set_controls(bool on) {
    if (auto* b = bike_.get()) b->controlsOn = on;
    if (auto* a = ai_.get()) a->controlsOn = on;
}

void Racer::ride(float dt, float throttle, float pace) {
    if (dt <= 0) return;
    float target = 0, up = 10, down = 30;
    if (auto* b = bike_.get()) {
        target = b->target_speed(throttle);
        up = b->settings.acceleration;
        down = b->settings.braking;
    } else if (auto* a = ai_.get()) {
        if (a->controlsOn) {
            // Counts only while the controls are on, so the swell starts from pacePhase.
            ridden_ += dt;
            // With a swing of 0.03, a 75 km/h bike at pace 0.92 varies between about 66.9 and 71.1
            // km/h.
            float swell = 1 + paceSwing * std::sin(6.2831853f * ridden_ / std::max(pacePeriod, 1.0f) + pacePhase);
            target = std::max(a->topSpeed, 0.0f) * pace * swell;
        }
        up = a->acceleration;
    }
    // min and max stop the speed overshooting the target.
    if (speed < target) speed = std::min(target, speed + std::max(up, 0.1f) * dt);
    else speed = std::max(target, speed - std::max(down, 0.1f) * dt);
    // 3.6 turns km/h into metres per second: 72 km/h covers 2 m in 0.1 s.
    distance += speed / 3.6f * dt;
}

THROTTLE_COMPONENT(Racer)

}  // namespace racing
