#include "app/window/grid.h"

#include <algorithm>
#include <cmath>

namespace window {

Grid::Grid(int width_px, int height_px, int columns, int rows, int inset_x, int inset_y)
    : width_(std::max(1, width_px)), height_(std::max(1, height_px)), columns_(std::max(1, columns)),
      rows_(std::max(1, rows)), inset_x_(std::clamp(inset_x, 0, width_ / 4)), inset_y_(std::clamp(inset_y, 0, height_ / 4)),
      cw_(static_cast<float>(width_ - 2 * inset_x_) / static_cast<float>(columns_)),
      ch_(static_cast<float>(height_ - 2 * inset_y_) / static_cast<float>(rows_)) {}

Rect Grid::to_pixels(const engine::LayoutRect& r) const {
    // Edges are rounded, not sizes, so neighbouring cells meet without gaps.
    int x0 = static_cast<int>(std::lround(static_cast<float>(r.x) * cw_));
    int y0 = static_cast<int>(std::lround(static_cast<float>(r.y) * ch_));
    int x1 = static_cast<int>(std::lround(static_cast<float>(r.x + r.w) * cw_));
    int y1 = static_cast<int>(std::lround(static_cast<float>(r.y + r.h) * ch_));
    return {inset_x_ + x0, inset_y_ + y0, x1 - x0, y1 - y0};
}

Cell Grid::to_cell(int x, int y) const {
    int cx = static_cast<int>(std::floor(static_cast<float>(x - inset_x_) / cw_));
    int cy = static_cast<int>(std::floor(static_cast<float>(y - inset_y_) / ch_));
    return {std::clamp(cx, 0, columns_ - 1), std::clamp(cy, 0, rows_ - 1)};
}

// Scene texts were written to fit one character a cell: a letter of this sans
// serif is about 0.6 of its size wide, so the size keeps to the cell's width too.
int Grid::text_size() const { return std::max(8, static_cast<int>(std::min(ch_ * 0.55f, cw_ * 1.5f))); }
int Grid::heading_size() const { return std::max(10, static_cast<int>(std::min(ch_ * 0.8f, cw_ * 2.0f))); }

}  // namespace window
