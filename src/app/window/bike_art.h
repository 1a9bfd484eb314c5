#pragma once
// The bikes and riders, drawn by the game: from above on the track (wheels,
// body and trim in the bike's colours, the rider in theirs, leaning into the
// corner) and from the side in the menus (the garage, the riders screen, the
// upgrade popup, the ladder). One look per bike of the roster and per rider,
// by their number. Drawn with the canvas's shapes only.

#include <cstdint>

#include "app/window/canvas.h"

namespace window {

struct BikeLook {
    Colour body, trim;
    float fairing = 0.5f;  // 0 a naked bike, 1 a full race fairing
};

struct RiderLook {
    Colour suit, helmet, visor;
};

// The look of bike `number` of the roster, and of rider `number`; any number works (they repeat).
BikeLook bike_look(int number);
RiderLook rider_look(int number);

// From above, centred on `at`, its nose along `heading` (radians, 0 up the
// screen, growing clockwise); `length` pixels nose to tail; `lean` -1..1 (to
// the left .. to the right) moves the rider into the corner.
void draw_bike_from_above(Canvas& canvas, Point at, float heading, float length, float lean, const BikeLook& bike,
                          const RiderLook& rider);

// From the side, facing right, filling as much of the box as its shape allows;
// without a rider when `rider` is null.
void draw_bike_from_side(Canvas& canvas, const Rect& box, const BikeLook& bike, const RiderLook* rider);
// The rider alone, standing, from the front, filling the box's height.
void draw_rider_standing(Canvas& canvas, const Rect& box, const RiderLook& rider);

}  // namespace window
