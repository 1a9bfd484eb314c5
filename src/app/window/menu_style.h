#pragma once
// The menus' one look, shared by every screen, popup and question: rounded
// panels and buttons, a focus ring, and text sized to fit its box.

#include <span>
#include <string_view>

#include "app/window/canvas.h"

namespace window {

// A filled rectangle with corners rounded by `radius` pixels, as one shape (a
// see-through colour is laid once).
void rounded(Canvas& canvas, const Rect& r, int radius, Colour c);

// A popup's frame: a shadow, the panel, its edge.
void popup_frame(Canvas& canvas, const Rect& r);

enum class ButtonLook { Plain, Hover, Pressed, Off };
// A button of the menus: its face with a darker lip, the focus ring round it,
// its caption fitted inside.
void menu_button(Canvas& canvas, const Rect& r, std::string_view caption, int size, ButtonLook look, bool focused);

// Breaks `text` at spaces into lines no wider than `width`, into `lines` as far
// as they go; returns how many lines it takes (more than lines.size() when they run out).
int wrap(Canvas& canvas, std::string_view text, int size, int width, Face face, std::span<std::string_view> lines);

// The largest size up to `size` (not under `least`) at which the text fits `width`.
int fitting_size(Canvas& canvas, std::string_view text, int size, int width, int least, Face face = Face::Regular);

}  // namespace window
