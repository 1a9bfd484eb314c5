#pragma once
// The ground round a track, drawn once into the track's picture: grass with
// its mowing stripes and tufts, sand run-off outside every corner, a ribbon of
// surface with smooth edges (round joins, so a tight bend shows no gap), red
// and white kerbs along both edges of each corner, the grid's boxes and the
// start gantry, and scenery along the outline: trees, stands by the start,
// tyre walls beyond the run-off.

#include <functional>

#include "app/window/canvas.h"
#include "app/window/track_shape.h"

namespace window {

// The grass's mowing stripes: light ones this many metres wide, one every
// two, from the picture's top edge; the ground past the picture carries them on.
inline constexpr float kMowingStripe = 20;
inline constexpr Colour kGrassLight{54, 108, 64};

// Where a point on the ground (metres) is on the picture (pixels).
using Place = std::function<Point(float x, float z)>;

void draw_track_art(Canvas& canvas, const TrackShape& shape, const Place& at, float scale, int width, int height);

}  // namespace window
