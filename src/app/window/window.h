#pragma once
// The desktop window front end: plays the game in a resizable SDL window, or,
// with `console`, shows the game while the console's commands on standard
// input drive it (plus `shot PATH`, which saves the window as a PNG).

#include "app/game.h"

namespace window {

int play_in_window(const app::GameOptions& options, bool console);

}  // namespace window
