#pragma once
// What a key means to the player at the window, given what they are in. Pure:
// the player session carries out the intent. The bike's throttle, brake and
// steering come from the keys held (window.cpp), not from here.

#include <SDL.h>

#include "app/frontend/intent.h"
#include "app/window/help_line.h"

namespace window {

using frontend::Intent;
using frontend::Question;
// The situation the key lands in: what the player session says the player is in.
using KeyContext = frontend::Situation;

Intent map_key(SDL_Keycode key, Uint16 mod, const KeyContext& c);
// V in a race, its intro or its pause: the window's view turns the player's heading up, or back to north up.
bool turns_the_view(SDL_Keycode key, Uint16 mod, const KeyContext& c);

}  // namespace window
