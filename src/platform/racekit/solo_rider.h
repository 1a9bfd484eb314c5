#pragma once
// A computer rider lapping a track on its own, with no race around it: for a
// scene that wants a bike in real motion (a camera to chase, a screen to
// decorate). It rides its object's Racer on the race's AI and physics, from
// wherever the scene placed the bike, lap after lap, and puts the object where
// the racer is each frame. The object needs a Racer and an AIMotorbikeController
// (the bike's ratings).
//
//   {"name": "Bike", "components": [
//     {"type": "AIMotorbikeController", "topSpeed": 70},
//     {"type": "Racer", "racerName": "Demo"},
//     {"type": "SoloRider", "aiDifficulty": "medium"}]}

#include <string>

#include "platform/engine/component.h"
#include "platform/racekit/ai_rider.h"

namespace racekit {

class Racer;
class RaceTrack;

class SoloRider : public engine::Component {
    THROTTLE_CLASS(SoloRider)
public:
    static void describe(engine::ClassBuilder<SoloRider>& b);

    engine::Ref<RaceTrack> track;  // empty: the scene's
    std::string ai_difficulty = "medium";

    void on_start() override;
    void on_update() override;

private:
    engine::Ref<Racer> racer_;
    const AiStyle* style_ = nullptr;
};

}  // namespace racekit
