#pragma once
// A track as a designer lays it out: the corners of a polygon in riding order,
// each rounded to a radius. The centreline runs from the start line at (0, 0),
// on the edge from the last corner to the first (along +z), with a point every
// few metres round each bend, so its radius reads back exactly, and more
// sparsely down the straights; each coordinate to the millimetre.

#include <string>
#include <vector>

#include "platform/engine/bindings.h"
#include "platform/engine/math.h"

namespace racekit {

struct OutlineCorner {
    THROTTLE_RECORD(OutlineCorner)
    static void describe(engine::RecordBuilder<OutlineCorner>& b);

    float x = 0, z = 0;  // metres
    float radius = 0;    // metres
};

// What is wrong with an outline ("" when nothing is), naming the corner and
// the field at fault.
std::string outline_fault(const std::vector<OutlineCorner>& outline);
// The centreline of a sound outline.
std::vector<engine::Vec3> outline_centreline(const std::vector<OutlineCorner>& outline);
// A coordinate as the centreline keeps it: to the millimetre, as a scene file
// written with three decimals reads back.
float millimetres(double metres);

}  // namespace racekit
