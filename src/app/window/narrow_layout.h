#pragma once
// A menu on a window too narrow for the scene's 80 columns at a readable
// size (a phone held upright): each row of the scene shows at most half its
// columns across the window, so what stands side by side in it and does not
// fit that way is stacked, a line under the other; a label too long for its
// line wraps onto more; the header band puts the screen's title and the coins
// on its first line, the player on the second. Each line is a block of the
// grid, so every pixel still leads back to the cell drawn there. Pure.

#include "app/frontend/widget_layout.h"
#include "app/window/menu_layout.h"

namespace window {

// Whether `width` pixels hold the scene's 80 columns at `type`'s body size.
bool too_narrow(int width, const TypeScale& type);

MenuLayout lay_out_narrow_menu(const frontend::Layout& layout, int popup, int width, int height, const TypeScale& type);

// The popup's lines stacked across the window's middle, over what `grid`
// places already; `kept` pixels at its room row (the result's facts).
void stack_popup(Grid& grid, const frontend::Layout& layout, int popup, int width, int height, int kept);

}  // namespace window
