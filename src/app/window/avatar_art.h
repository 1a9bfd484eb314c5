#pragma once
// The player's avatars, drawn by the game: an animal's head for each picture
// the profile offers ("Fox", "Owl", "Wolf", "Bear"), in a round frame. A name
// the game does not know gets a rider's helmet, never a box with the name.

#include <string_view>

#include "app/window/canvas.h"

namespace window {

void draw_avatar(Canvas& canvas, const Rect& box, std::string_view picture);

// Whether `picture` is one of the avatars' names.
bool is_avatar(std::string_view picture);

}  // namespace window
