#include "app/window/narrow_layout.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>

#include "app/frontend/bike_card.h"
#include "app/window/avatar_art.h"
#include "app/window/garage_cards.h"
#include "platform/engine/game_object.h"

namespace window {
namespace {

using frontend::Widget;
using frontend::WidgetKind;

constexpr int kColumns = frontend::kScreenWidth, kRows = frontend::kScreenHeight;
constexpr int kWindow = 40;        // the scene's columns a line shows across the window
constexpr float kLetter = 0.62f;   // a letter's width in its size: a little over the font's average, so a guess holds
constexpr float kFinger = 48;      // a control's height: a fingertip's, however tight the rows

float text_width(std::string_view text, float size) {
    int letters = 0;
    for (const char c : text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return static_cast<float>(letters) * kLetter * size;
}

// A row's height for what it holds; `tight` when the natural heights do not fit the window.
float row_height(Need need, const TypeScale& type, bool tight) {
    const float body = static_cast<float>(type.body);
    switch (need) {
        case Need::Gap: return (tight ? 0.3f : 0.75f) * body;
        case Need::Text: return (tight ? 1.3f : 1.65f) * body;
        case Need::Control: return std::max(kFinger, 2.5f * body);
        case Need::Picture: return (tight ? 1.5f : 2.6f) * body;
    }
    return body;
}

// What a widget's row holds: a picture a cell wide is an icon in a line of text (a level's padlock).
Need need_in_line(const Widget& w) {
    return w.kind == WidgetKind::Image && w.rect.w == 1 ? Need::Text : need_of(w);
}

// The rows a widget takes: a roster bike's button heads its card's rows too.
int rows_of(const Widget& w) { return w.rect.h + (frontend::roster_bike(w) >= 0 ? kCardRows : 0); }

// One line across the window: the cells it shows (columns of a band of rows), the
// columns it spreads over the window's width (from win0, win of them), its rows' heights.
struct Line {
    engine::LayoutRect cells{};
    int win0 = 0, win = kWindow;
    bool empty = false;
    std::array<float, Grid::kBlockRows> rows{};
    float height() const {
        float h = 0;
        for (int r = 0; r < std::min(cells.h, Grid::kBlockRows); ++r) h += rows[static_cast<size_t>(r)];
        return h;
    }
};

struct Span {
    int x0 = 0, x1 = 0;
    const engine::GameObject* card = nullptr;  // the card its widgets make up together, if any
    bool caption = false;                      // a caption ("Price:"): what it names follows it on its line
};

// The widgets stacked (indexes from..to, less a popup's) over the columns lo..hi and rows top..bottom.
struct Part {
    int from = 0, to = 0, skip_from = 0, skip_to = 0;
    int lo = 0, hi = kColumns, top = 0, bottom = kRows;
    bool has(int i) const { return i >= from && i < to && !(i >= skip_from && i < skip_to); }
};

class Stacker {
public:
    // `spread`: the rows under the last band share the room left (a screen's, not a popup's).
    Stacker(const frontend::Layout& layout, const Part& part, const TypeScale& type, float width, bool spread)
        : layout_(layout), part_(part), type_(type), width_(width), spread_(spread) {}

    // Lays the lines out, tight or not; returns their height, a screen's rows under its last band left out.
    float stack(bool tight) {
        tight_ = tight;
        lines_ = 0;
        last_ = -1;
        for (int row = part_.top; row < part_.bottom;) {
            const int end = band_end(row);
            if (end < 0) {
                int gap_end = row + 1;
                while (gap_end < part_.bottom && band_end(gap_end) < 0) ++gap_end;
                add_gap(row, gap_end);
                row = gap_end;
                continue;
            }
            add_band(row, end);
            last_ = lines_;
            row = end;
        }
        if (!spread_) last_ = lines_;
        float h = 0;
        for (int i = 0; i < last_; ++i) h += lines_at(i).height();
        return h;
    }

    // Places the lines from `top`, the room under the last band spread over the rows left.
    void place(Grid& grid, float left, float top, float room) {
        float used = 0;
        for (int i = 0; i < last_; ++i) used += lines_at(i).height();
        int after = 0;
        for (int i = last_; i < lines_; ++i) after += lines_at(i).cells.h;
        const float spare = after > 0 ? std::max(0.0f, room - used) / static_cast<float>(after) : 0;
        float y = top;
        for (int i = 0; i < lines_; ++i) {
            Line& line = lines_at(i);
            if (i >= last_) line.rows.fill(spare);
            Grid::Block b;
            b.cells = line.cells;
            b.sx = width_ / static_cast<float>(line.win);
            b.ox = left - static_cast<float>(line.win0) * b.sx;
            b.right = left + width_;
            b.empty = line.empty;
            b.edges[0] = y;
            for (int r = 0; r < Grid::kBlockRows; ++r) b.edges[static_cast<size_t>(r + 1)] = b.edges[static_cast<size_t>(r)] + line.rows[static_cast<size_t>(r)];
            y += line.height();
            grid.add_block(b);
        }
    }

private:
    Line& lines_at(int i) { return all_[static_cast<size_t>(i)]; }

    bool counts(int i) const {
        const Widget& w = layout_.widgets[static_cast<size_t>(i)];
        return part_.has(i) && need_of(w) != Need::Gap && !(w.kind == WidgetKind::Label && w.text.empty());
    }
    template <typename F>
    void each(F f) const {
        for (int i = 0; i < static_cast<int>(layout_.widgets.size()); ++i)
            if (counts(i)) f(i, layout_.widgets[static_cast<size_t>(i)]);
    }
    bool covers(const Widget& w, int row) const { return row >= w.rect.y && row < w.rect.y + rows_of(w); }

    // The object whose widgets make up a card with `w` within rows from..to (a
    // level of the ladder: its number, lock and word), which stays on one line; null for none.
    const engine::GameObject* card_of(const Widget& w, int from, int to) const {
        const engine::GameObject* parent = w.object ? w.object->parent() : nullptr;
        if (!parent) return nullptr;
        bool inside = true, several = false;
        each([&](int, const Widget& o) {
            if (&o == &w || !o.object || o.object->parent() != parent) return;
            several = true;
            inside = inside && o.rect.y >= from && o.rect.y + rows_of(o) <= to;
        });
        return several && inside ? parent : nullptr;
    }

    // Where the band of rows starting at `row` ends: rows go together when a widget
    // spans them or they are a table (their widgets start at the same columns); -1 when nothing is on the row.
    int band_end(int row) const {
        int end = row;
        for (;;) {
            const std::bitset<kColumns> here = starts(end);
            if (here.none()) return end == row ? -1 : end;
            ++end;
            if (end >= part_.bottom) return end;
            bool spanned = false, cards = false;
            each([&](int, const Widget& w) {
                spanned = spanned || (covers(w, end - 1) && covers(w, end));
                cards = cards || (covers(w, end - 1) && card_of(w, end - 1, end));
            });
            // Rows of whole cards each are read one after the other, not as a table.
            if (!spanned && (cards || starts(end) != here)) return end;
        }
    }
    std::bitset<kColumns> starts(int row) const {
        std::bitset<kColumns> s;
        each([&](int, const Widget& w) {
            if (covers(w, row)) s.set(static_cast<size_t>(std::clamp(w.rect.x, 0, kColumns - 1)));
        });
        return s;
    }

    int window_columns() const { return std::min(kWindow, part_.hi - part_.lo); }

    void add_gap(int from, int to) {
        Line line;
        line.cells = {part_.lo, from, part_.hi - part_.lo, to - from};
        // Nothing to read there: all the columns across the width (what is drawn in them later, the result's facts, fits).
        line.win0 = part_.lo;
        line.win = part_.hi - part_.lo;
        line.empty = true;
        for (int r = 0; r < std::min(to - from, Grid::kBlockRows); ++r) line.rows[static_cast<size_t>(r)] = row_height(Need::Gap, type_, tight_);
        if (lines_ < static_cast<int>(all_.size())) lines_at(lines_++) = line;
    }

    // The band's columns in runs that overlap, left to right.
    int spans(int from, int to, std::array<Span, 48>& out) const {
        int n = 0;
        each([&](int, const Widget& w) {
            if (w.rect.y + rows_of(w) <= from || w.rect.y >= to || n == static_cast<int>(out.size())) return;
            const bool caption = w.kind == WidgetKind::Label && !w.text.empty() && w.text.back() == ':';
            Span s{std::max(part_.lo, w.rect.x), std::min(part_.hi, w.rect.x + w.rect.w), card_of(w, from, to), caption};
            int at = n++;
            while (at > 0 && out[static_cast<size_t>(at - 1)].x0 > s.x0) out[static_cast<size_t>(at)] = out[static_cast<size_t>(at - 1)], --at;
            out[static_cast<size_t>(at)] = s;
        });
        int merged = 0;
        for (int i = 0; i < n; ++i) {
            const Span& last = out[static_cast<size_t>(std::max(0, merged - 1))];
            const Span& next = out[static_cast<size_t>(i)];
            if (merged > 0 && (next.x0 < last.x1 || last.caption || (last.card && last.card == next.card))) {
                Span& joined = out[static_cast<size_t>(merged - 1)];
                joined.x1 = std::max(joined.x1, next.x1);
                joined.caption = next.caption;
            } else {
                out[static_cast<size_t>(merged++)] = next;
            }
        }
        return merged;
    }

    // The most columns a line may spread over the window's width so that every
    // button in its columns x0..x1 of rows from..to has room for its caption, and
    // every card for its words; past half the scene's width only for a line of cards
    // (the rest was written a character a cell).
    int window_for(int from, int to, int x0, int x1) const {
        const float body = static_cast<float>(type_.body);
        struct Card {
            const engine::GameObject* object;
            float words;
            int x0, x1;
        };
        std::array<Card, 16> cards{};
        int n = 0;
        float least = 0;  // pixels a column
        bool loose = false;
        each([&](int, const Widget& w) {
            if (w.rect.x < x0 || w.rect.x >= x1 || w.rect.y >= to || w.rect.y + rows_of(w) <= from) return;
            if (w.kind == WidgetKind::Button) {
                // The bold caption, the button's rounded ends, and an avatar's picture beside it.
                const float need = text_width(w.text, body) * 1.1f + 1.6f * body + (is_avatar(w.text) ? 2.2f * body : 0.0f);
                least = std::max(least, need / static_cast<float>(std::max(1, w.rect.w)));
                return;
            }
            const engine::GameObject* card = card_of(w, from, to);
            if (!card) {
                loose = true;
                return;
            }
            int k = 0;
            while (k < n && cards[static_cast<size_t>(k)].object != card) ++k;
            if (k == n && n < static_cast<int>(cards.size())) cards[static_cast<size_t>(n++)] = {card, 0, w.rect.x, w.rect.x};
            if (k == static_cast<int>(cards.size())) return;
            Card& c = cards[static_cast<size_t>(k)];
            const float words = w.kind == WidgetKind::Label ? text_width(w.text, body) : body;
            // Each of its words in its own cells too (a level's number has no room to spare).
            if (w.kind == WidgetKind::Label) least = std::max(least, words / static_cast<float>(std::max(1, w.rect.w)));
            c.words += words + body / 4;
            c.x0 = std::min(c.x0, w.rect.x);
            c.x1 = std::max(c.x1, w.rect.x + w.rect.w);
        });
        for (int k = 0; k < n; ++k) {
            const Card& c = cards[static_cast<size_t>(k)];
            least = std::max(least, c.words / static_cast<float>(std::max(1, c.x1 - c.x0)));
        }
        const int cap = n > 0 && !loose ? part_.hi - part_.lo : window_columns();
        const int most = least > 0 ? static_cast<int>(width_ / least) : window_columns();
        return std::clamp(most, 1, cap);
    }

    void add_band(int from, int to) {
        std::array<Span, 48> s;
        const int n = spans(from, to, s);
        if (n == 0) return;
        const int x0 = s[0].x0, x1 = s[static_cast<size_t>(n - 1)].x1;
        if (const int win = window_for(from, to, x0, x1); x1 - x0 <= win) {
            // It all fits one line: centred on what it holds, as far as the columns go.
            const int centre = (x0 + x1) / 2;
            add_line(from, to, part_.lo, part_.hi, std::clamp(centre - win / 2, part_.lo, std::max(part_.lo, part_.hi - win)), win, s, n);
            return;
        }
        for (int i = 0; i < n;) {
            const Span& first = s[static_cast<size_t>(i)];
            int j = i + 1;
            while (j < n && s[static_cast<size_t>(j)].x1 - first.x0 <= window_for(from, to, first.x0, s[static_cast<size_t>(j)].x1)) ++j;
            // Too wide for a line even alone: it has the whole line to itself.
            const int win = window_for(from, to, first.x0, s[static_cast<size_t>(j - 1)].x1);
            const bool alone = first.x1 - first.x0 > win;
            const int win0 = alone ? first.x0 : std::max(part_.lo, first.x0 - 1);
            const int c0 = i == 0 ? part_.lo : first.x0, c1 = j == n ? part_.hi : s[static_cast<size_t>(j)].x0;
            add_line(from, to, c0, c1, win0, alone ? first.x1 - first.x0 : win, s, n);
            i = j;
        }
    }

    void add_line(int from, int to, int c0, int c1, int win0, int win, const std::array<Span, 48>& s, int n) {
        Line line;
        line.cells = {c0, from, c1 - c0, to - from};
        line.win0 = win0;
        line.win = win;
        const int rows = std::min(to - from, Grid::kBlockRows);
        for (int r = 0; r < rows; ++r) line.rows[static_cast<size_t>(r)] = row_height(Need::Gap, type_, tight_);
        const float sx = width_ / static_cast<float>(win);
        each([&](int, const Widget& w) {
            if (w.rect.x < c0 || w.rect.x >= c1 || w.rect.y + rows_of(w) <= from || w.rect.y >= to) return;
            for (int row = std::max(from, w.rect.y); row < std::min(to, w.rect.y + rows_of(w)); ++row) {
                const Need need = row >= w.rect.y + w.rect.h ? Need::Picture : need_in_line(w);
                float& h = line.rows[static_cast<size_t>(std::min(row - from, rows - 1))];
                h = std::max(h, row_height(need, type_, tight_));
            }
            if (w.kind != WidgetKind::Label || w.rect.h != 1 || w.text.find('\n') != std::string::npos) return;
            // A label wraps onto as many lines as its words need, in its room up to what follows it.
            int end = std::min(c1, win0 + win);
            for (int k = 0; k < n; ++k)
                if (s[static_cast<size_t>(k)].x0 > w.rect.x) end = std::min(end, s[static_cast<size_t>(k)].x0);
            const float room = static_cast<float>(end - w.rect.x) * sx - 4;
            const float body = static_cast<float>(type_.body);
            const int wraps = room > 0 ? static_cast<int>(std::ceil(text_width(w.text, body) / room)) : 1;
            if (wraps > 1) {
                float& h = line.rows[static_cast<size_t>(w.rect.y - from)];
                h = std::max(h, static_cast<float>(std::min(wraps, 4)) * 1.3f * body + 0.4f * body);
            }
        });
        if (lines_ < static_cast<int>(all_.size())) lines_at(lines_++) = line;
    }

    const frontend::Layout& layout_;
    Part part_;
    TypeScale type_;
    float width_;
    bool spread_;
    bool tight_ = false;
    std::array<Line, Grid::kMaxBlocks> all_{};
    int lines_ = 0, last_ = 0;
};

// The stacked lines of `part` from `top`, in `room` pixels: tight when they need it,
// squeezed alike when even that is too tall. Returns the height they take.
float stack_into(Grid& grid, const frontend::Layout& layout, const Part& part, const TypeScale& type, float left, float width,
                 float top, float room, bool spread) {
    Stacker s(layout, part, type, width, spread);
    float h = s.stack(false);
    if (h > room) h = s.stack(true);
    Grid squeezed = grid;
    s.place(squeezed, left, top, room);
    if (h > room && h > 0) {
        // Every row shrunk alike from the top: the last resort, the controls below a finger's height.
        const float k = room / h;
        for (int i = grid.block_count(); i < squeezed.block_count(); ++i) {
            Grid::Block b = squeezed.block(i);
            for (float& e : b.edges) e = top + (e - top) * k;
            grid.add_block(b);
        }
        return room;
    }
    grid = squeezed;
    return h;
}

struct Margins {
    float x, y;
};
Margins margins(int width, int height) { return {std::max(8.0f, static_cast<float>(width) / 40), std::max(8.0f, static_cast<float>(height) / 60)}; }

// The header band's labels, by their place: the screen's title first, the coins
// at the right of the first line, the rest (the player, with the avatar as its icon) on the second.
float lay_out_header(Grid& grid, const frontend::Layout& layout, int rows, int width, const TypeScale& type) {
    const Margins m = margins(width, 0);
    const float line = std::max(40.0f, static_cast<float>(type.title) * 1.7f);
    const float heading = static_cast<float>(type.heading);
    auto block = [&](const engine::LayoutRect& cells, float x, float w, float y) {
        Grid::Block b;
        b.cells = {cells.x, 0, std::max(1, cells.w), rows};
        b.sx = w / static_cast<float>(b.cells.w);
        b.ox = x - static_cast<float>(cells.x) * b.sx;
        b.edges.fill(y + line);
        b.edges[0] = y;
        grid.add_block(b);
    };
    // The second line: the coins at its right, each as wide as it reads, the player at its left.
    float right = static_cast<float>(width) - m.x;
    bool coins = false, player = false;
    for (int i = static_cast<int>(layout.widgets.size()) - 1; i >= 0; --i) {
        const Widget& w = layout.widgets[static_cast<size_t>(i)];
        if (w.kind != WidgetKind::Label || w.rect.y != 0 || w.rect.h != 1 || w.rect.x < kColumns * 5 / 8) continue;
        const float wide = text_width(w.text, heading) + heading * 0.6f;
        right -= wide;
        block(w.rect, right, wide, line);
        coins = true;
    }
    // The first line the screen's title (clear of the page's corner button); the player under it.
    bool titled = false;
    for (const Widget& w : layout.widgets) {
        if (w.kind != WidgetKind::Label || w.rect.y != 0 || w.rect.h != 1 || w.rect.x >= kColumns * 5 / 8 || w.text.empty()) continue;
        if (!titled) {
            titled = true;
            block(w.rect, m.x, static_cast<float>(width) - 2 * m.x - line, 0);
            continue;
        }
        block(w.rect, m.x, std::max(1.0f, right - 2 * m.x), line);
        player = true;
    }
    const bool second = coins || player;
    return second ? 2 * line : line;
}

}  // namespace

bool too_narrow(int width, const TypeScale& type) {
    return static_cast<float>(kColumns) * 0.6f * static_cast<float>(type.body) > static_cast<float>(width) - 2 * margins(width, 0).x;
}

MenuLayout lay_out_narrow_menu(const frontend::Layout& layout, int popup, int width, int height, const TypeScale& type) {
    MenuLayout out{Grid(width, height, kColumns, kRows), {}, 0};
    out.grid.set_type(type);
    out.grid.answer_only_in_blocks();
    const Margins m = margins(width, height);
    int header_rows = 0;
    bool icons_only = true;
    for (const Widget& w : layout.widgets) {
        if (w.rect.y == 0 && w.kind == WidgetKind::Label && w.rect.h == 1) header_rows = 1;
        if (w.rect.y == 1 && w.kind != WidgetKind::Image && need_of(w) != Need::Gap) icons_only = false;
    }
    float top = m.y;
    if (header_rows > 0) {
        out.header_rows = icons_only ? 2 : 1;
        const float band = lay_out_header(out.grid, layout, out.header_rows, width, type);
        out.header = {0, 0, width, static_cast<int>(band)};
        top = band + m.y;
    }
    Part part;
    part.to = static_cast<int>(layout.widgets.size());
    part.skip_from = popup;
    part.skip_to = popup_end(layout, popup);
    part.top = out.header_rows;
    const float inner = static_cast<float>(width) - 2 * m.x;
    stack_into(out.grid, layout, part, type, m.x, inner, top, static_cast<float>(height) - m.y - top, true);
    stack_popup(out.grid, layout, popup, width, height, 0);
    return out;
}

void stack_popup(Grid& grid, const frontend::Layout& layout, int popup, int width, int height, int kept) {
    if (popup < 0 || popup >= static_cast<int>(layout.widgets.size())) return;
    const engine::LayoutRect& p = layout.widgets[static_cast<size_t>(popup)].rect;
    const Margins m = margins(width, height);
    const TypeScale& type = grid.type();
    const float pad = static_cast<float>(type.body);  // the frame's own room round what it holds
    const float left = m.x + pad, inner = static_cast<float>(width) - 2 * left;
    Part part;
    part.from = popup + 1;
    part.to = popup_end(layout, popup);
    part.lo = p.x;
    part.hi = p.x + p.w;
    part.top = p.y;
    part.bottom = p.y + p.h;
    const int room_at = room_row(layout, popup);
    // Measured first, then placed in the middle of the window.
    Grid measure = grid;
    const float room = static_cast<float>(height) - 2 * m.y - 2 * pad - static_cast<float>(kept);
    float h = stack_into(measure, layout, part, type, left, inner, 0, room, false);
    if (kept > 0 && room_at >= 0) h += static_cast<float>(kept);
    const float top = std::max(m.y + pad, (static_cast<float>(height) - h) / 2);
    Grid::Block frame;
    frame.cells = p;
    frame.sx = (inner + 2 * pad) / static_cast<float>(std::max(1, p.w));
    frame.ox = m.x - static_cast<float>(p.x) * frame.sx;
    for (int r = 0; r <= Grid::kBlockRows; ++r)
        frame.edges[static_cast<size_t>(r)] = top - pad + (h + 2 * pad) * static_cast<float>(std::min(r, p.h)) / static_cast<float>(std::max(1, p.h));
    frame.answers = false;
    grid.add_block(frame);
    const int first = grid.block_count();
    stack_into(grid, layout, part, type, left, inner, top, room, false);
    if (kept <= 0 || room_at < 0) return;
    // The room kept for the result's facts: the rows from its room row on move down by it.
    for (int i = first; i < grid.block_count(); ++i) {
        Grid::Block b = grid.block(i);
        for (int r = 0; r <= Grid::kBlockRows; ++r)
            if (b.cells.y + r > room_at) b.edges[static_cast<size_t>(r)] += static_cast<float>(kept);
        grid.set_block(i, b);
    }
}

}  // namespace window
