#pragma once
// A touch screen's riding controls: while the race is ridden the screen's
// lower corners are the brake (left) and the throttle (right), held down;
// a finger anywhere else steers by how far it is dragged sideways. The same
// places are drawn and hit.

#include "app/frontend/intent.h"
#include "app/frontend/player_session.h"
#include "app/window/canvas.h"

namespace window {

struct RidingAreas {
    Rect brake;
    Rect throttle;
};

// In an area `width` x `height` from the top left.
RidingAreas riding_areas(int width, int height);

// The bike is being ridden: the areas ride and a drag steers.
bool riding(const frontend::Situation& s);

// The areas, lit while held.
void paint_riding_areas(Canvas& canvas, const RidingAreas& areas, const frontend::RideControls& held);

}  // namespace window
