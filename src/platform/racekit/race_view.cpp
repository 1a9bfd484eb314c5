/*
 * Fills a display's view from the scene's view source, and works out the corner ahead for whoever
 * fills that view.
 */
#include "platform/racekit/race_view.h"

#include "platform/engine/world_api.h"
#include "platform/racekit/bike_physics.h"

namespace racekit {

bool read_race_view(engine::WorldApi& world, RaceView& out) {
    RaceViewSource* source = world.find_component<RaceViewSource>();
    if (!source) return false;
    source->fill_view(out);
    return true;
}

void read_corner_ahead(const RaceTrack& track, float distance, float handling, PlayerView& out) {
    float ahead = 0;
    const Corner* c = track.corner_at(distance);
    // Inside a corner this search is skipped and the distance stays 0. Without any corner, `out`
    // is left untouched.
    if (!c) c = track.next_corner(distance, &ahead);
    if (!c) return;
    out.corner_ahead = true;
    out.corner_distance = ahead;
    out.corner_radius = c->radius;
    out.corner_turn = c->turn;
    out.corner_advised = advised_speed(*c, handling) * kKmh;
}

THROTTLE_COMPONENT(RaceViewSource)

}  // namespace racekit
