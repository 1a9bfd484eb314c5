/*
 * Converts between the scene's character cells and window pixels, in both directions, for painting
 * and for the pointer. Three placements can be in force: an even grid with optional uneven rows,
 * one group of cells moved elsewhere, and a list of blocks that each have their own scale and row
 * edges. Blocks are tried first, then the moved group, then the plain grid. to_pixels and to_point
 * must undo one another, so a change to one placement's arithmetic has to be made on both sides.
 * Cells are added or moved after construction and before the grid is used.
 */
#include "app/window/grid.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

// Cells 10.4 wide get edges at 0, 10 and 21, so widths of 10 and 11 that still meet.
int edge(float at) { return static_cast<int>(std::lround(at)); }

}  // namespace

// The later initialisers read width_, inset_x_ and columns_, so the class must declare those
// before the members that use them. The inset is capped at a quarter of the width on each side,
// which leaves at least half for the columns: 800 pixels, 80 columns and an inset of 40 give cells
// 9 wide.
Grid::Grid(int width_px, int height_px, int columns, int rows, int inset_x, int inset_y)
    : width_(std::max(1, width_px)), height_(std::max(1, height_px)), columns_(std::max(1, columns)),
      rows_(std::clamp(rows, 1, kMaxRows)), inset_x_(std::clamp(inset_x, 0, width_ / 4)),
      cw_(static_cast<float>(width_ - 2 * inset_x_) / static_cast<float>(columns_)) {
    const int top = std::clamp(inset_y, 0, height_ / 4);
    const float ch = static_cast<float>(height_ - 2 * top) / static_cast<float>(rows_);
    // There is one edge more than there are rows, the last being the bottom of the grid.
    for (int i = 0; i <= rows_; ++i) rows_y_[static_cast<size_t>(i)] = static_cast<float>(top) + ch * static_cast<float>(i);
    // Scene texts were written to fit one character a cell: a letter of this sans
    // serif is about 0.6 of its size wide, so the size keeps to the cell's width too.
    type_.body = std::max(8, static_cast<int>(std::min(ch * 0.55f, cw_ * 1.5f)));
    // With cells 10 wide and 25 high the body is 13, the heading 20, the title 30 and the caption
    // 10.
    type_.heading = std::max(10, static_cast<int>(std::min(ch * 0.8f, cw_ * 2.0f)));
    type_.title = type_.heading * 3 / 2;
    type_.caption = std::max(8, type_.body * 4 / 5);
}

// N edges make N - 1 rows, up to kMaxRows. The text sizes still come from evenly spaced rows,
// since the delegated constructor sets them before the edges are replaced. Fewer than two edges
// leave a single row over the whole height.
Grid::Grid(int width_px, int height_px, int columns, int inset_x, std::span<const float> row_edges)
    : Grid(width_px, height_px, columns, static_cast<int>(std::max<size_t>(2, row_edges.size())) - 1, inset_x, 0) {
    if (row_edges.size() < 2) return;
    for (int i = 0; i <= rows_; ++i) rows_y_[static_cast<size_t>(i)] = row_edges[static_cast<size_t>(i)];
}

void Grid::move_cells(const engine::LayoutRect& cells, float left, float width, std::span<const float> row_edges,
                      std::span<const float> row_shift) {
    // A mismatch in the edge count ignores the call and keeps any earlier move; a valid call
    // replaces it, as only one group is held.
    if (cells.w <= 0 || cells.h <= 0 || cells.h > kMaxRows || row_edges.size() != static_cast<size_t>(cells.h) + 1) return;
    moved_ = cells;
    moved_left_ = left;
    moved_cw_ = width / static_cast<float>(cells.w);
    std::copy(row_edges.begin(), row_edges.end(), moved_y_.begin());
    moved_shift_.fill(0);
    // Shifts are in cells, not pixels, and rows without one stay at 0.
    std::copy_n(row_shift.begin(), std::min(row_shift.size(), static_cast<size_t>(cells.h)), moved_shift_.begin());
}

Rect Grid::moved_area() const {
    if (moved_.w <= 0) return {};
    return to_pixels(moved_);
}

void Grid::add_block(const Block& block) {
    // Blocks that are empty or past kMaxBlocks are dropped silently. Order matters: lookups run
    // from the last added, so a popup's blocks must follow those they cover.
    if (blocks_count_ < kMaxBlocks && block.cells.w > 0 && block.cells.h > 0) blocks_[static_cast<size_t>(blocks_count_++)] = block;
}

namespace {

// The top edge of a block's row `k` (0 its first, cells.h its bottom).
float block_edge(const Grid::Block& b, int k) {
    // Only the first kBlockRows rows have stored edges; later ones repeat the last stored row's
    // height. If the last two edges are 40 and 60, two rows further on is 100.
    k = std::clamp(k, 0, b.cells.h);
    if (k <= Grid::kBlockRows) return b.edges[static_cast<size_t>(k)];
    const float last = b.edges[Grid::kBlockRows] - b.edges[Grid::kBlockRows - 1];
    return b.edges[Grid::kBlockRows] + last * static_cast<float>(k - Grid::kBlockRows);
}

bool holds(const engine::LayoutRect& outer, const engine::LayoutRect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}

engine::LayoutRect overlap(const engine::LayoutRect& a, const engine::LayoutRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only touch share no cells and give an empty result.
    return x1 > x0 && y1 > y0 ? engine::LayoutRect{x0, y0, x1 - x0, y1 - y0} : engine::LayoutRect{};
}

Rect bounding(const Rect& a, const Rect& b) {
    // An empty `a` means nothing has been gathered yet, so the first part is taken as it is.
    if (a.w <= 0 || a.h <= 0) return b;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

}  // namespace

Rect Grid::block_pixels(const Block& b, const engine::LayoutRect& r) const {
    // Columns count from the grid's column 0, so ox is where that column would fall, possibly off
    // the window; rows count from the block's own top. With ox at -100 and sx at 12, column 10
    // starts at pixel 20.
    const float x0 = b.ox + static_cast<float>(r.x) * b.sx, x1 = b.ox + static_cast<float>(r.x + r.w) * b.sx;
    const float y0 = block_edge(b, r.y - b.cells.y), y1 = block_edge(b, r.y + r.h - b.cells.y);
    // Cells past the line's window (free cells a label runs on into) end at its edge.
    const int right = b.right > 0 ? std::min(edge(x1), edge(b.right)) : edge(x1);
    // A cell that starts past the right edge gets width 0, not a negative one.
    return {edge(x0), edge(y0), std::max(0, right - edge(x0)), edge(y1) - edge(y0)};
}

int Grid::block_holding(const engine::LayoutRect& r) const {
    // The last block laid round it (a popup's over the screen's); a frame only for its own cells.
    for (int i = blocks_count_ - 1; i >= 0; --i) {
        const Block& b = blocks_[static_cast<size_t>(i)];
        const bool fits = b.answers ? holds(b.cells, r)
                                    : b.cells.x == r.x && b.cells.y == r.y && b.cells.w == r.w && b.cells.h == r.h;
        if (fits) return i;
    }
    return -1;
}

int Grid::block_at(int x, int y) const {
    for (int i = blocks_count_ - 1; i >= 0; --i) {
        const Block& b = blocks_[static_cast<size_t>(i)];
        // Clipped to the window, so the part of a block lying outside it catches no pointer.
        if (b.answers && intersection(block_pixels(b, b.cells), {0, 0, width_, height_}).contains(x, y)) return i;
    }
    return -1;
}

// A y above or below the block falls to its first or last row, while x is not limited and may give
// a column outside the block. In a block starting at row 5, halfway down its fourth row gives 8.5.
CellPoint Grid::to_point_in(int i, int x, int y) const {
    if (i < 0 || i >= blocks_count_) return {-1, -1};
    const Block& b = blocks_[static_cast<size_t>(i)];
    const float fy = static_cast<float>(y);
    int row = 0;
    while (row + 1 < b.cells.h && block_edge(b, row + 1) <= fy) ++row;
    const float top = block_edge(b, row), bottom = block_edge(b, row + 1);
    const float within = std::clamp((fy - top) / std::max(1.0f, bottom - top), 0.0f, 0.99f);
    return {(static_cast<float>(x) - b.ox) / b.sx, static_cast<float>(b.cells.y + row) + within};
}

Rect Grid::to_pixels(const engine::LayoutRect& r) const {
    if (blocks_count_ > 0) return to_pixels_by_blocks(r);
    return even_pixels(r);
}

Rect Grid::even_pixels(const engine::LayoutRect& r) const {
    // Edges are rounded, not sizes, so neighbouring cells meet without gaps.
    auto y_of = [&](int row) { return rows_y_[static_cast<size_t>(std::clamp(row, 0, rows_))]; };
    // The whole rectangle must lie inside the moved cells; one that sticks out stays on the plain
    // grid.
    const bool moved = moved_.w > 0 && r.x >= moved_.x && r.y >= moved_.y && r.x + r.w <= moved_.x + moved_.w &&
                       r.y + r.h <= moved_.y + moved_.h;
    if (moved) {
        // A widget of one row moves with its row; the frame round several stays put.
        const float shift = r.h == 1 ? moved_shift_[static_cast<size_t>(r.y - moved_.y)] : 0.0f;
        // With the group's left at 100, its first column 20 and cells 12 wide, column 22 shifted
        // by 0.5 starts at 130.
        const float x0 = moved_left_ + (static_cast<float>(r.x - moved_.x) + shift) * moved_cw_;
        const float x1 = x0 + static_cast<float>(r.w) * moved_cw_;
        const float y0 = moved_y_[static_cast<size_t>(r.y - moved_.y)], y1 = moved_y_[static_cast<size_t>(r.y + r.h - moved_.y)];
        return {edge(x0), edge(y0), edge(x1) - edge(x0), edge(y1) - edge(y0)};
    }
    const float x0 = static_cast<float>(inset_x_) + static_cast<float>(r.x) * cw_;
    const float x1 = static_cast<float>(inset_x_) + static_cast<float>(r.x + r.w) * cw_;
    return {edge(x0), edge(y_of(r.y)), edge(x1) - edge(x0), edge(y_of(r.y + r.h)) - edge(y_of(r.y))};
}

// The edges must ascend. With edges 0, 25 and 50, a y of 25 belongs to row 1, so a shared edge
// goes to the lower row; a y outside takes the nearest of first and last.
int Grid::row_at(const Edges& edges, int first, int last, float y) {
    // The last edge at or above y, among the edges of rows first..last.
    const auto begin = edges.begin() + first, end = edges.begin() + last + 1;
    const int row = static_cast<int>(std::upper_bound(begin, end, y) - edges.begin()) - 1;
    return std::clamp(row, first, last);
}

Rect Grid::to_pixels_by_blocks(const engine::LayoutRect& r) const {
    if (const int b = block_holding(r); b >= 0) return block_pixels(blocks_[static_cast<size_t>(b)], r);
    // Run on past its block within the block's rows (a label's free cells): cut at the block's edge.
    for (int i = blocks_count_ - 1; i >= 0; --i) {
        const Block& b = blocks_[static_cast<size_t>(i)];
        // Only the first column has to be inside, over the full height, which tells a label
        // running on to the right from a panel spanning several blocks.
        if (!b.answers || !holds(b.cells, {r.x, r.y, 1, r.h})) continue;
        return block_pixels(b, overlap(b.cells, r));
    }
    // Across blocks (what a panel holds): round the parts of it they draw, rows with nothing on them left out.
    Rect out{};
    for (int i = 0; i < blocks_count_; ++i) {
        const Block& b = blocks_[static_cast<size_t>(i)];
        const engine::LayoutRect part = overlap(b.cells, r);
        if (b.answers && !b.empty && part.w > 0) out = bounding(out, block_pixels(b, part));
    }
    // With no drawn block under it, the rectangle falls back to its plain place.
    return out.w > 0 ? out : even_pixels(r);
}

CellPoint Grid::to_point(int x, int y) const {
    if (blocks_count_ > 0) {
        const int b = block_at(x, y);
        // With blocks_only_ set, a miss gives {-1, -1}; otherwise the point goes on to the grid
        // beneath.
        if (b >= 0 || blocks_only_) return to_point_in(b, x, y);
    }
    const bool in_moved = moved_.w > 0 && moved_area().contains(x, y);
    const Edges& edges = in_moved ? moved_y_ : rows_y_;
    const int rows = in_moved ? moved_.h : rows_;
    const float cw = in_moved ? moved_cw_ : cw_;
    // This is where column 0 would lie at the moved scale, so the answer comes out in the scene's
    // columns. A left of 100, first column 20 and width 12 give -140; pixel 130 is then 22.5, and
    // a shift of 0.5 brings it back to column 22.
    const float left = in_moved ? moved_left_ - static_cast<float>(moved_.x) * cw : static_cast<float>(inset_x_);
    const int row = row_at(edges, 0, rows - 1, static_cast<float>(y));
    const float top = edges[static_cast<size_t>(row)], bottom = edges[static_cast<size_t>(row + 1)];
    // Stopping at 0.99 keeps the floor of the result in this row even for a y on or past its
    // bottom.
    const float within = std::clamp((static_cast<float>(y) - top) / std::max(1.0f, bottom - top), 0.0f, 0.99f);
    const float shift = in_moved ? moved_shift_[static_cast<size_t>(row)] : 0.0f;
    return {(static_cast<float>(x) - left) / cw - shift, static_cast<float>(row + (in_moved ? moved_.y : 0)) + within};
}

Cell Grid::to_cell(int x, int y) const {
    const CellPoint p = to_point(x, y);
    // The clamp turns a miss into cell 0, 0, so only to_point can tell that no cell was hit.
    return {std::clamp(static_cast<int>(std::floor(p.x)), 0, columns_ - 1),
            std::clamp(static_cast<int>(std::floor(p.y)), 0, rows_ - 1)};
}

}  // namespace window
