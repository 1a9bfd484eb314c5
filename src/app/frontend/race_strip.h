#pragma once
// The race's numbers as the front ends say them: how far round the race a
// racer is, the race clock, and the HUD's lap and clock lines (a ride against
// the clock has laps without end and the time left). Pure.

#include <string>

#include "platform/racekit/race_view.h"

namespace terminal {

// How far through the whole race a racer is, 0..1.
float race_fraction(const racekit::RacerView& r);

// "1:05.3"
std::string race_clock(float seconds);

// "Lap 2/3" in a race; "Laps done 2   Last lap 1:05.3" on a ride against the clock.
std::string lap_line(const racekit::RaceView& race, const racekit::RacerView& me);
// "Best lap 1:02.1", or "Best lap -" before one: in a race this race's best,
// on a ride against the clock the stored best the lap timer keeps.
std::string best_line(const racekit::RaceView& race, const racekit::RacerView& me);
// A lap's time, "1:02.1", or "-" for none (0). Short enough never to allocate.
std::string lap_or_dash(float seconds);
// "Track best 0:58.2", or "Track best -": the player's best lap ever here, as
// stored; a race says it beside its own best, and so does its result.
std::string track_best_line(const racekit::RaceView& race);
// The race clock, "1:05.3"; on a ride against the clock the time left, "1:23 left";
// empty on a ride with no limit, where the scene shows the lap's clock.
std::string clock_line(const racekit::RaceView& race);
// The live gap to the ghost of the best lap: "+0.4" behind it, "−0.2" ahead;
// empty while no ghost rides.
std::string ghost_gap(const racekit::GhostView& ghost);
// A rider's gap to the player, by one rule on every screen: "+0.7 s" for a
// rider behind the player, "−0.7 s" for one ahead. From the race's gaps to
// the leader (`RacerView::gap`); empty before GO and for a gap that rounds to nothing.
std::string gap_to_player(float rider_gap, float player_gap);
// The call for a corner taken too fast, by one rule on every screen: over the
// speed the corner ahead is taken at and near enough to brake for it, `out`
// gets "Too fast! Brake to 64 km/h" and the answer is true. Writes into the
// caller's room, so a racing frame allocates nothing.
bool too_fast_call(const racekit::RaceView& race, const racekit::RacerView& me, char (&out)[48]);
// "Ghost +0.4", or empty.
std::string ghost_line(const racekit::RaceView& race);

}  // namespace terminal
