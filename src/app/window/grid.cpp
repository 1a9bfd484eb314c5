#include "app/window/grid.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

int edge(float at) { return static_cast<int>(std::lround(at)); }

}  // namespace

Grid::Grid(int width_px, int height_px, int columns, int rows, int inset_x, int inset_y)
    : width_(std::max(1, width_px)), height_(std::max(1, height_px)), columns_(std::max(1, columns)),
      rows_(std::clamp(rows, 1, kMaxRows)), inset_x_(std::clamp(inset_x, 0, width_ / 4)),
      cw_(static_cast<float>(width_ - 2 * inset_x_) / static_cast<float>(columns_)) {
    const int top = std::clamp(inset_y, 0, height_ / 4);
    const float ch = static_cast<float>(height_ - 2 * top) / static_cast<float>(rows_);
    for (int i = 0; i <= rows_; ++i) rows_y_[static_cast<size_t>(i)] = static_cast<float>(top) + ch * static_cast<float>(i);
    // Scene texts were written to fit one character a cell: a letter of this sans
    // serif is about 0.6 of its size wide, so the size keeps to the cell's width too.
    type_.body = std::max(8, static_cast<int>(std::min(ch * 0.55f, cw_ * 1.5f)));
    type_.heading = std::max(10, static_cast<int>(std::min(ch * 0.8f, cw_ * 2.0f)));
    type_.title = type_.heading * 3 / 2;
    type_.caption = std::max(8, type_.body * 4 / 5);
}

Grid::Grid(int width_px, int height_px, int columns, int inset_x, std::span<const float> row_edges)
    : Grid(width_px, height_px, columns, static_cast<int>(std::max<size_t>(2, row_edges.size())) - 1, inset_x, 0) {
    if (row_edges.size() < 2) return;
    for (int i = 0; i <= rows_; ++i) rows_y_[static_cast<size_t>(i)] = row_edges[static_cast<size_t>(i)];
}

void Grid::move_cells(const engine::LayoutRect& cells, float left, float width, std::span<const float> row_edges,
                      std::span<const float> row_shift) {
    if (cells.w <= 0 || cells.h <= 0 || cells.h > kMaxRows || row_edges.size() != static_cast<size_t>(cells.h) + 1) return;
    moved_ = cells;
    moved_left_ = left;
    moved_cw_ = width / static_cast<float>(cells.w);
    std::copy(row_edges.begin(), row_edges.end(), moved_y_.begin());
    moved_shift_.fill(0);
    std::copy_n(row_shift.begin(), std::min(row_shift.size(), static_cast<size_t>(cells.h)), moved_shift_.begin());
}

Rect Grid::moved_area() const {
    if (moved_.w <= 0) return {};
    return to_pixels(moved_);
}

Rect Grid::to_pixels(const engine::LayoutRect& r) const {
    // Edges are rounded, not sizes, so neighbouring cells meet without gaps.
    auto y_of = [&](int row) { return rows_y_[static_cast<size_t>(std::clamp(row, 0, rows_))]; };
    const bool moved = moved_.w > 0 && r.x >= moved_.x && r.y >= moved_.y && r.x + r.w <= moved_.x + moved_.w &&
                       r.y + r.h <= moved_.y + moved_.h;
    if (moved) {
        // A widget of one row moves with its row; the frame round several stays put.
        const float shift = r.h == 1 ? moved_shift_[static_cast<size_t>(r.y - moved_.y)] : 0.0f;
        const float x0 = moved_left_ + (static_cast<float>(r.x - moved_.x) + shift) * moved_cw_;
        const float x1 = x0 + static_cast<float>(r.w) * moved_cw_;
        const float y0 = moved_y_[static_cast<size_t>(r.y - moved_.y)], y1 = moved_y_[static_cast<size_t>(r.y + r.h - moved_.y)];
        return {edge(x0), edge(y0), edge(x1) - edge(x0), edge(y1) - edge(y0)};
    }
    const float x0 = static_cast<float>(inset_x_) + static_cast<float>(r.x) * cw_;
    const float x1 = static_cast<float>(inset_x_) + static_cast<float>(r.x + r.w) * cw_;
    return {edge(x0), edge(y_of(r.y)), edge(x1) - edge(x0), edge(y_of(r.y + r.h)) - edge(y_of(r.y))};
}

int Grid::row_at(const Edges& edges, int first, int last, float y) {
    // The last edge at or above y, among the edges of rows first..last.
    const auto begin = edges.begin() + first, end = edges.begin() + last + 1;
    const int row = static_cast<int>(std::upper_bound(begin, end, y) - edges.begin()) - 1;
    return std::clamp(row, first, last);
}

CellPoint Grid::to_point(int x, int y) const {
    const bool in_moved = moved_.w > 0 && moved_area().contains(x, y);
    const Edges& edges = in_moved ? moved_y_ : rows_y_;
    const int rows = in_moved ? moved_.h : rows_;
    const float cw = in_moved ? moved_cw_ : cw_;
    const float left = in_moved ? moved_left_ - static_cast<float>(moved_.x) * cw : static_cast<float>(inset_x_);
    const int row = row_at(edges, 0, rows - 1, static_cast<float>(y));
    const float top = edges[static_cast<size_t>(row)], bottom = edges[static_cast<size_t>(row + 1)];
    const float within = std::clamp((static_cast<float>(y) - top) / std::max(1.0f, bottom - top), 0.0f, 0.99f);
    const float shift = in_moved ? moved_shift_[static_cast<size_t>(row)] : 0.0f;
    return {(static_cast<float>(x) - left) / cw - shift, static_cast<float>(row + (in_moved ? moved_.y : 0)) + within};
}

Cell Grid::to_cell(int x, int y) const {
    const CellPoint p = to_point(x, y);
    return {std::clamp(static_cast<int>(std::floor(p.x)), 0, columns_ - 1),
            std::clamp(static_cast<int>(std::floor(p.y)), 0, rows_ - 1)};
}

}  // namespace window
