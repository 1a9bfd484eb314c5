#pragma once
// Scenes place their widgets on the game's 80x24 screen grid; the window
// stretches that grid over whatever size the player gives it. Columns are
// even; rows may each have a height of their own (a row of buttons is taller
// than a gap), and a popup's cells may be drawn elsewhere (centred), so every
// pixel still maps back to the cell drawn there. Pure.

#include "app/window/canvas.h"

#include <array>
#include <span>

#include "platform/engine/widgets.h"

namespace window {

struct Cell {
    int x = 0, y = 0;
};
// A point on the grid in cells, with fractions (a drag's travel).
struct CellPoint {
    float x = 0, y = 0;
};

// The window's text sizes in pixels, from its height: a title, a heading,
// body text and a caption.
struct TypeScale {
    int title = 28, heading = 20, body = 16, caption = 12;
    int least = 8;  // no text is drawn smaller (a phone's reading size is larger than a window's)
    // Sized for a phone's screen: text is wrapped or left unsaid rather than shrunk past `least`.
    bool phone() const { return least > 8; }
};

class Grid {
public:
    static constexpr int kMaxRows = 32;
    static constexpr int kMaxBlocks = 64;
    static constexpr int kBlockRows = 12;  // rows a block keeps edges for; further rows share its last one's height

    // A part of the scene's cells drawn somewhere of its own (a narrow window
    // stacks the parts of a row that do not fit beside each other): cell
    // column x is drawn at ox + x * sx, its rows between `edges`, from the
    // block's first row. A block that does not `answer` only places what
    // spans it (a popup's frame); a pointer over it is over nothing.
    struct Block {
        engine::LayoutRect cells{};
        float ox = 0, sx = 1;
        std::array<float, kBlockRows + 1> edges{};
        bool answers = true;
        bool empty = false;  // rows with nothing on them
        float right = 0;     // where its cells end on the window, in pixels, however many there are; 0: no end
    };

    // The cells fill the area less a margin of `inset_x` and `inset_y` pixels on each side.
    Grid(int width_px, int height_px, int columns, int rows, int inset_x = 0, int inset_y = 0);
    // Rows of their own heights: `row_edges` holds the rows' top edges and
    // the last row's bottom, in pixels, rising (at most kMaxRows rows).
    Grid(int width_px, int height_px, int columns, int inset_x, std::span<const float> row_edges);

    // The cells of `cells` (a popup) are drawn from `left`, `width` pixels wide, with rows by
    // `row_edges` (cells.h + 1 edges), rather than where the grid has them;
    // `row_shift`, when given, moves each of its rows sideways by so many cells.
    void move_cells(const engine::LayoutRect& cells, float left, float width, std::span<const float> row_edges,
                    std::span<const float> row_shift = {});
    // Where the moved cells are drawn, in pixels (empty when none are).
    Rect moved_area() const;

    // Places the scene's cells by blocks from now on, as far as they reach
    // (cells in none by the even grid). Later blocks lie over earlier ones.
    // Beyond kMaxBlocks blocks are left out.
    void add_block(const Block& block);
    int block_count() const { return blocks_count_; }
    const Block& block(int i) const { return blocks_[static_cast<size_t>(i)]; }
    void set_block(int i, const Block& b) { if (i >= 0 && i < blocks_count_) blocks_[static_cast<size_t>(i)] = b; }
    // A pixel in no block is over nothing (a menu laid out by blocks alone); else it falls back on the even grid.
    void answer_only_in_blocks() { blocks_only_ = true; }
    // The answering block under a pixel, or -1.
    int block_at(int x, int y) const;
    // A pixel as a cell of block `b` even outside it (a drag that started there).
    CellPoint to_point_in(int b, int x, int y) const;

    Rect to_pixels(const engine::LayoutRect& r) const;
    // The cell under a pixel; pixels outside the window clamp to the edge cells.
    Cell to_cell(int x, int y) const;
    // The same with the fraction of the cell; below the grid is its last row.
    CellPoint to_point(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }
    float cell_width() const { return cw_; }
    // The rows' height on average.
    float cell_height() const { return (rows_y_[static_cast<size_t>(rows_)] - rows_y_[0]) / static_cast<float>(rows_); }
    // Text sizes in pixels that fit a row: body text, and a heading's.
    int text_size() const { return type_.body; }
    int heading_size() const { return type_.heading; }
    const TypeScale& type() const { return type_; }
    void set_type(const TypeScale& t) { type_ = t; }

private:
    using Edges = std::array<float, kMaxRows + 1>;
    static int row_at(const Edges& edges, int first, int last, float y);
    Rect block_pixels(const Block& b, const engine::LayoutRect& r) const;
    int block_holding(const engine::LayoutRect& r) const;
    Rect to_pixels_by_blocks(const engine::LayoutRect& r) const;
    Rect even_pixels(const engine::LayoutRect& r) const;

    int width_, height_, columns_, rows_, inset_x_;
    float cw_;
    Edges rows_y_{};
    engine::LayoutRect moved_{};
    float moved_left_ = 0, moved_cw_ = 1;
    Edges moved_y_{};  // by the moved cells' rows, from their first
    std::array<float, kMaxRows> moved_shift_{};
    TypeScale type_;
    std::array<Block, kMaxBlocks> blocks_{};
    int blocks_count_ = 0;
    bool blocks_only_ = false;
};

}  // namespace window
