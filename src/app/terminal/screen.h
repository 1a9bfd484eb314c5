#pragma once
// Drawing on the terminal with ncurses: the scene's widgets, the race, ads,
// the quit question and the help line. Everything here draws; nothing decides.

#include <optional>
#include <string>

#include "app/terminal/key_map.h"
#include "app/frontend/focus.h"
#include "app/frontend/player_session.h"
#include "app/frontend/race_result.h"
#include "app/frontend/widget_layout.h"
#include "platform/adsdk/ad_presenter.h"
#include "platform/racekit/race_view.h"

namespace terminal {

using frontend::kScreenHeight;
using frontend::kScreenWidth;
using frontend::Layout;
using frontend::Widget;
using frontend::WidgetKind;

// What the player session shows, drawn as it is.
using Frame = frontend::Shown;

// Starts and ends curses mode. end_screen is safe to call more than once and
// from a signal handler's path.
void start_screen();
void end_screen();

// A terminal of this kind (TERM) is sent ASCII only: a vt100, a dumb one.
bool plain_terminal(const char* term);

// The terminal is smaller than the 80x24 the game needs.
bool too_small();

// The scene's layout as it is drawn: long labels given the room beside and
// below them, the popup on top fitted to its text. A click lands on the scene
// through it (popup_fit.h's scene_cell).
Layout drawn_layout(const Layout& scene);

// Draws a whole frame; when the terminal is smaller than 80x24 says so instead.
void draw(const Frame& f);

// The next key or click (at terminal cells), waiting up to timeout_ms; none when nothing came.
std::optional<InputEvent> read_input(int timeout_ms);
// The next draw repaints the whole terminal (after a resize or a mess).
void force_redraw();

// Where the 80x24 screen sits in the terminal.
int origin_x();
int origin_y();

// The help line: only the keys that do something on what is on screen.
std::string help_line(const KeyContext& c);

}  // namespace terminal
