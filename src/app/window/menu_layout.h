#pragma once
// How the window lays a menu out over its whole size, by rules read from the
// scene rather than a drawing of each screen: the scene's first line (title,
// player, coins) is a header band across the top; each row of the scene's
// grid is as tall as what stands in it (a row of buttons taller than a line
// of text, a gap smaller), shrunk to fit when there is too little room, the
// room left going under the controls; the popup holding the player stands in
// the middle of the window. The type scale comes from the window's height.
// Pure.

#include "app/frontend/widget_layout.h"
#include "app/window/grid.h"

namespace window {

struct MenuLayout {
    Grid grid;
    // The header band across the window's top (empty when the scene has no
    // first line), and how many of the scene's rows it holds.
    Rect header{};
    int header_rows = 0;
};

// What a row of the scene's grid has to hold, least first.
enum class Need { Gap, Text, Control, Picture };
Need need_of(const frontend::Widget& w);

// The window's text sizes at its size: from the height, kept within what a
// column of the grid holds (the scenes' texts are written a character a cell).
TypeScale type_scale(int width, int height);

// A menu at `width` x `height` pixels; `popup` the widget index of the popup
// holding the player, or -1.
MenuLayout lay_out_menu(const frontend::Layout& layout, int popup, int width, int height);

// Over a race the grid stays even (the HUD keeps its place on the track);
// only the popup holding the player moves to the middle. `room` pixels are
// kept in the popup at its room_row (the result's facts).
Grid race_grid(const frontend::Layout& layout, int popup, int width, int height, int room = 0);

// The popup's row that takes the room kept in it: its first empty row after
// its title; -1 when it has none.
int room_row(const frontend::Layout& layout, int popup);

// The widgets a popup holds: from its index to one past its last.
int popup_end(const frontend::Layout& layout, int popup);

}  // namespace window
