#pragma once
// The line below the scene that says what does something where the player is:
// the keys at the window, the fingers on a touch screen. Pure.

#include <string_view>

#include "app/frontend/intent.h"

namespace window {

std::string_view help_line(const frontend::Situation& c);
std::string_view touch_help_line(const frontend::Situation& c);

}  // namespace window
