#pragma once
// Moving the focus over a laid-out screen, as keys and clicks do in every
// front end. Pure: indexes into a Layout's widgets in, indexes out.

#include "app/frontend/widget_layout.h"

namespace frontend {

// The usable button of the screen on top that has this role, or -1.
int role_control(const Layout& layout, engine::ButtonRole role);
// The back control of the screen on top (the one Esc presses), or -1.
inline int back_control(const Layout& layout) { return role_control(layout, engine::ButtonRole::Back); }

enum class Direction { Up, Down, Left, Right };
// The focusable widget nearest to `from` in that direction, or `from` when
// there is none. `from` is an index into widgets (or -1: the first).
int move_focus(const Layout& layout, int from, Direction d);
// The next or previous in reading order, coming round at the ends.
int cycle_focus(const Layout& layout, int from, int step);
// The panel on top that holds a control the player can reach, or -1.
int top_panel(const Layout& layout);
// Where the focus goes on a new screen: into the panel on top if there is one;
// there an empty input first, else the first control.
int initial_focus(const Layout& layout);
// The focusable widget under the cell, or -1 (also where a panel drawn after it covers that cell).
int widget_at(const Layout& layout, int x, int y);
// The index of the widget for this component (or object, for panels), or -1.
int find_widget(const Layout& layout, const void* component_or_object);

}  // namespace frontend
