#pragma once
// The desktop window front end: plays the game in a resizable SDL window, or,
// with `console`, shows the game while the console's commands on standard
// input drive it (plus `shot PATH`, which saves the window as a PNG).

#include "app/game.h"

namespace window {

// The exit status when no window can be had (no display answers): `./play`
// then plays in the terminal.
inline constexpr int kNoDisplayStatus = 3;

int play_in_window(const app::GameOptions& options, bool console);

}  // namespace window
