#pragma once
// Scenes place their widgets on the game's 80x24 screen grid; the window
// stretches that grid over whatever size the player gives it. Pure.

#include "app/window/canvas.h"

#include "platform/engine/widgets.h"

namespace window {

struct Cell {
    int x = 0, y = 0;
};

class Grid {
public:
    // The cells fill the area less a margin of `inset_x` and `inset_y` pixels on each side.
    Grid(int width_px, int height_px, int columns, int rows, int inset_x = 0, int inset_y = 0);

    Rect to_pixels(const engine::LayoutRect& r) const;
    // The cell under a pixel; pixels outside the window clamp to the edge cells.
    Cell to_cell(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }
    float cell_width() const { return cw_; }
    float cell_height() const { return ch_; }
    // Text sizes in pixels that fit a row: body text, and a heading's.
    int text_size() const;
    int heading_size() const;

private:
    int width_, height_, columns_, rows_, inset_x_, inset_y_;
    float cw_, ch_;
};

}  // namespace window
