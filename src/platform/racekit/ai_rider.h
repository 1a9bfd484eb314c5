#pragma once
// How a computer rider rides: it takes the inside line through each corner,
// brakes for the corner ahead at the point its own bike and its difficulty call
// for, takes another line to pass a slower rider and covers the line of a
// faster one behind. Easy riders brake early and run wide often, hard ones
// rarely. All chance comes from the race's seeded generator.

#include <cstdint>
#include <vector>

#include "platform/racekit/bike_physics.h"
#include "platform/racekit/bike_roster.h"
#include "platform/racekit/race_types.h"

namespace engine { class Random; }

namespace racekit {

class RaceTrack;
struct CornerSpot;

struct AiStyle {
    float straight_pace;   // share of the top speed it rides on the straights
    float corner_pace;     // share of the holdable speed it takes through a corner
    float brake_use;       // share of its brakes it uses: less brakes earlier
    float mistake_chance;  // chance, each corner, of braking too late
    float mistake_over;    // how far over its corner speed a late braker arrives
    float launch_chance;   // chance of a good start
    float defend;         // how much of the way it moves over to cover a rider behind
    float form;           // a rider's pace on the day varies by up to this share either way
    float class_gain;      // added to both paces on the fastest bikes: their riders are the best
};
const AiStyle& ai_style(AiDifficulty d);
// What a rider of `style` on a day of `form` (1: an ordinary one) rides a bike
// of `top_speed` at: its share of the top speed on the straights and of the
// holdable speed through the corners.
struct RiderPaces {
    float straights;
    float corners;
};
RiderPaces rider_paces(const AiStyle& style, float top_speed, float form);
// How a rider who has crossed the line rides on.
const AiStyle& cool_down_style();

// What a rider remembers between frames: the corner it is working on and
// whether it will arrive at it too fast.
struct AiPlan {
    const Corner* corner = nullptr;
    float over = 1;
    float form = 1;  // its pace on the day, drawn when it is placed
    // The speed it means to arrive at the next corner with, worked out once a
    // corner (and again should it ride on in another style).
    const Corner* entry_for = nullptr;
    const AiStyle* entry_style = nullptr;
    float entry = 0;
    // Its paces, worked out once for its bike, style and form: its top speed
    // (m/s), its share of the holdable speed in corners, and the speed it
    // rides the straights at.
    const AiStyle* pace_style = nullptr;
    float pace_bike = 0, pace_form = 0;
    float top = 0, corner_pace = 0, straight = 0;
};

// The nearest riders ahead and behind on the road; null when none.
struct Traffic {
    const BikeState* ahead = nullptr;
    const BikeState* behind = nullptr;
};

// What the rider does this frame at `spot` (the bike's place among the corners).
RiderControls ai_controls(const BikeState& s, const BikeStats& bike, const AiStyle& style, AiPlan& plan,
                          const Traffic& traffic, const RaceTrack& track, const CornerSpot& spot, engine::Random& random);

// The bike classes of the roster, slowest first.
std::vector<BikeStats> bike_classes(const std::vector<RosterBike>& roster);
// The attributes an opponent's bike has at a top speed, when its template
// gives none: between those of the two classes either side of it.
BikeStats matched_bike(const std::vector<BikeStats>& classes, float top_speed);

}  // namespace racekit
