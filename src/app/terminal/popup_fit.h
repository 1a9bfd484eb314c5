#pragma once
// A popup's text as the terminal can show it, never cut: a label too long for
// its line first widens the popup leftward (as far as the grid goes), then
// wraps inside it, the popup growing down and the rows below the label moving
// down with it (up again, as far as it must, to stay above the help line).
// The scene's own placing stays the session's: a click on the popup as drawn
// is taken back to the cell of the scene's grid it stands for.

#include <utility>

#include "app/frontend/widget_layout.h"

namespace terminal {

// `scene` with the popup on top fitted to its text: the same widgets in the
// same order, some placed elsewhere, a wrapped label's lines joined by '\n'.
frontend::Layout fit_popup(const frontend::Layout& scene);

// The cell of the scene's grid under cell (x, y) of `drawn`, its fitted copy:
// the same place within the widget drawn there (a popup's own blank cells
// stand for its corner, where nothing is pressed).
std::pair<int, int> scene_cell(const frontend::Layout& scene, const frontend::Layout& drawn, int x, int y);

}  // namespace terminal
