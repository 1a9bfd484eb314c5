/*
 * Rides one bike round a track with the race's AI and physics. Starting up picks the riding style,
 * finds the track, and sets the racer down where the scene put the bike. Each update then asks the
 * AI for controls, advances the ride by the frame's time and places the object.
 */
#include "platform/racekit/solo_rider.h"

#include <algorithm>

#include "platform/engine/world_api.h"
#include "platform/racekit/race_track.h"
#include "platform/racekit/racer.h"

namespace racekit {

void SoloRider::describe(engine::ClassBuilder<SoloRider>& b) {
    b.field("track", &SoloRider::track);
    b.field("aiDifficulty", &SoloRider::ai_difficulty);
}

void SoloRider::on_start() {
    AiDifficulty d = AiDifficulty::Medium;
    if (!parse_difficulty(ai_difficulty, d))
        log().warning("SoloRider: unknown AI difficulty \"" + ai_difficulty + "\"; riding on medium");
    style_ = &ai_style(d);
    if (!track) track = world().find_component<RaceTrack>();
    Racer* r = game_object().get_component<Racer>();
    if (!r || !r->computer() || !track || !track->valid()) {
        log().error("SoloRider: needs a Racer with an AIMotorbikeController, and a track");
        return;
    }
    // From where the scene put the bike, on the track.
    BikeState start;
    track->project(game_object().position(), start.distance, start.lateral);
    // The floor of 0 keeps the clamp's bounds in order: on a track narrower than the margins the
    // bike starts on the centreline.
    float inside = std::max(track->half_width() - kEdgeMargin, 0.0f);
    start.lateral = std::clamp(start.lateral, -inside, inside);
    r->ride = start;
    r->set_controls(true);
    r->fix_stats();
    r->place_on(*track);
    // Set last, so after a failed setup it stays empty and on_update does nothing.
    racer_ = r;
}

void SoloRider::on_update() {
    Racer* r = racer_.get();
    const RaceTrack* t = track.get();
    float dt = world().delta_time();
    // Written as !(dt > 0) so that a NaN step is turned away along with zero and negative ones.
    if (!r || !t || !t->valid() || !(dt > 0)) return;
    const CornerSpot spot = t->spot(r->ride.distance);
    RiderControls c = ai_controls(r->ride, r->stats(), *style_, r->plan, Traffic{}, *t, spot, world().random());
    ride(r->ride, r->stats(), c, *t, spot.here, dt);
    r->place_on(*t);
}

THROTTLE_COMPONENT(SoloRider)

}  // namespace racekit
