#pragma once
// Draws what the loaded scene shows: every widget of the layout at its place,
// later ones on top, with the player's hover, focus, press and typing shown.
// Over a race a panel is drawn only round what it holds, so the track shows.

#include <string>

#include "app/frontend/focus.h"
#include "app/frontend/widget_layout.h"
#include "app/window/canvas.h"
#include "app/window/garage_cards.h"
#include "app/window/grid.h"
#include "app/window/rider_cards.h"

namespace window {

struct WidgetStates {
    int focus = -1;     // indexes into the layout's widgets, -1 for none
    int hover = -1;
    int pressed = -1;
    int editing = -1;   // the input field being typed into
    std::string_view typed;  // its text so far
    bool caret_on = true;
    // A race is drawn underneath: panels let it show through.
    bool over_race = false;
    // The popup holding the player (only its controls answer), or -1: what is
    // drawn before it is dimmed.
    int popup = -1;
    // The player's bike and rider by their numbers, drawn in the free space
    // under a menu's controls; a bike of -1 draws none.
    int backdrop_bike = -1, backdrop_rider = 0;
    // A widget whose text the window says otherwise (the popup's line after a
    // refused purchase says how many coins are missing), or -1.
    int retold = -1;
    std::string_view retold_text;
    // The garage's roster and the riders, for their cards (null: no cards).
    const Roster* roster = nullptr;
    const RiderCards* riders = nullptr;
    // The header band across the top, and the scene's rows it holds (0: none).
    Rect header{};
    int header_rows = 0;
};

void paint_scene(Canvas& canvas, const Grid& grid, const frontend::Layout& layout, const WidgetStates& states);

}  // namespace window
