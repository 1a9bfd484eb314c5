#pragma once
// The terminal front end: plays the game in a terminal.

#include "app/game.h"

namespace app {

int play_in_terminal(const GameOptions& options);

}  // namespace app
