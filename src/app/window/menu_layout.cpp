#include "app/window/menu_layout.h"

#include <algorithm>
#include <array>

#include "app/frontend/bike_card.h"
#include "app/window/garage_cards.h"
#include "app/window/narrow_layout.h"
#include "platform/engine/game_object.h"

namespace window {
namespace {

using frontend::Widget;
using frontend::WidgetKind;

// Row heights in body-text sizes: an empty row, a line of text, a button or a bar, a card's picture.
constexpr float kRowOf[] = {0.75f, 1.65f, 2.5f, 2.6f};
// The same on a phone's screen too short for them: text and pictures closer, the controls as tall.
constexpr float kTightRowOf[] = {0.3f, 1.3f, 2.5f, 1.5f};

using Needs = std::array<Need, Grid::kMaxRows>;

void note(Needs& needs, int from, int rows, Need n) {
    for (int row = from; row < from + rows && row < Grid::kMaxRows; ++row)
        needs[static_cast<size_t>(row)] = std::max(needs[static_cast<size_t>(row)], n);
}

void note(Needs& needs, const Widget& w) {
    note(needs, w.rect.y, w.rect.h, need_of(w));
    // A roster bike's button heads a card with the bike drawn under it.
    if (frontend::roster_bike(w) >= 0) note(needs, w.rect.y + 1, kCardRows, Need::Picture);
}

struct Margins {
    int x, y;
};
Margins margins(int width, int height) { return {std::max(12, width / 40), std::max(8, height / 50)}; }

float column_width(int width) { return static_cast<float>(width - 2 * margins(width, 0).x) / frontend::kScreenWidth; }

// Row edges for rows first..last from `top`, each row as tall as its need,
// all of them shrunk alike when they would pass `room`.
template <size_t N>
float stack_rows(const Needs& needs, int first, int last, float top, float room, float body, std::array<float, N>& edges,
                 int at = 0, const float* row_of = kRowOf) {
    float natural = 0;
    for (int r = first; r <= last; ++r) natural += row_of[static_cast<int>(needs[static_cast<size_t>(r)])] * body;
    const float shrink = natural > room && natural > 0 ? room / natural : 1.0f;
    float y = top;
    for (int r = first; r <= last; ++r) {
        edges[static_cast<size_t>(at + r - first)] = y;
        y += row_of[static_cast<int>(needs[static_cast<size_t>(r)])] * body * shrink;
    }
    edges[static_cast<size_t>(at + last - first + 1)] = y;
    return y;
}

// A popup's row that holds only buttons stands in the popup's middle: how far each row moves, in cells.
std::array<float, Grid::kMaxRows> button_rows_centred(const frontend::Layout& layout, int popup) {
    const engine::LayoutRect& p = layout.widgets[static_cast<size_t>(popup)].rect;
    std::array<int, Grid::kMaxRows> from{}, to{};
    std::array<bool, Grid::kMaxRows> buttons_only{};
    from.fill(frontend::kScreenWidth);
    buttons_only.fill(true);
    for (int i = popup + 1; i < popup_end(layout, popup); ++i) {
        const Widget& w = layout.widgets[static_cast<size_t>(i)];
        if (need_of(w) == Need::Gap) continue;
        for (int row = w.rect.y; row < w.rect.y + w.rect.h; ++row) {
            const size_t r = static_cast<size_t>(row - p.y);
            if (r >= Grid::kMaxRows) continue;
            buttons_only[r] = buttons_only[r] && w.kind == WidgetKind::Button && w.rect.h == 1;
            from[r] = std::min(from[r], w.rect.x);
            to[r] = std::max(to[r], w.rect.x + w.rect.w);
        }
    }
    std::array<float, Grid::kMaxRows> shift{};
    for (size_t r = 0; r < static_cast<size_t>(std::min(p.h, Grid::kMaxRows)); ++r)
        if (buttons_only[r] && to[r] > from[r])
            shift[r] = static_cast<float>(2 * p.x + p.w - from[r] - to[r]) / 2;
    return shift;
}

// The popup's cells go to the middle of the window, its rows as tall as what it holds.
Needs popup_needs(const frontend::Layout& layout, int popup) {
    const engine::LayoutRect& p = layout.widgets[static_cast<size_t>(popup)].rect;
    Needs needs{};
    for (int i = popup + 1; i < popup_end(layout, popup); ++i) note(needs, layout.widgets[static_cast<size_t>(i)]);
    // Its first and last rows are the frame's own room round what it holds.
    if (p.h >= 3) needs[static_cast<size_t>(p.y)] = needs[static_cast<size_t>(p.y + p.h - 1)] = Need::Text;
    return needs;
}

void centre_popup(Grid& grid, const frontend::Layout& layout, int popup, int width, int height, int kept = 0) {
    if (popup < 0 || popup >= static_cast<int>(layout.widgets.size())) return;
    const engine::LayoutRect& p = layout.widgets[static_cast<size_t>(popup)].rect;
    const Needs needs = popup_needs(layout, popup);
    const Margins m = margins(width, height);
    std::array<float, Grid::kMaxRows + 1> edges{};
    const float body = static_cast<float>(grid.type().body);
    const float room = static_cast<float>(height - 2 * m.y - kept);
    float bottom = stack_rows(needs, p.y, p.y + p.h - 1, 0, room, body, edges);
    if (grid.type().phone() && bottom > room + 0.5f) bottom = stack_rows(needs, p.y, p.y + p.h - 1, 0, room, body, edges, 0, kTightRowOf);
    if (const int r = room_row(layout, popup); kept > 0 && r >= 0) {
        for (int i = r - p.y + 1; i <= p.h; ++i) edges[static_cast<size_t>(i)] += static_cast<float>(kept);
        bottom += static_cast<float>(kept);
    }
    const float top = std::max(static_cast<float>(m.y), (static_cast<float>(height) - bottom) / 2);
    for (int i = 0; i <= p.h; ++i) edges[static_cast<size_t>(i)] += top;
    // At least half the window wide (and 600 pixels where the window has them), so its lines have room to say all they say.
    constexpr float kLeast = 600;
    const float least = std::max(static_cast<float>(width) * 0.5f, kLeast);
    const float w = std::min(std::max(static_cast<float>(p.w) * grid.cell_width(), least), static_cast<float>(width - 2 * m.x));
    grid.move_cells(p, (static_cast<float>(width) - w) / 2, w, std::span<const float>(edges.data(), static_cast<size_t>(p.h) + 1),
                    button_rows_centred(layout, popup));
}

}  // namespace

Need need_of(const Widget& w) {
    switch (w.kind) {
        case WidgetKind::Panel:
        case WidgetKind::Model: return Need::Gap;
        // A label of several rows keeps them for its lines even while it says nothing (a card comes and goes there).
        case WidgetKind::Label: return w.text.empty() && w.rect.h == 1 ? Need::Gap : Need::Text;
        default: return Need::Control;
    }
}

// A phone's screen, held either way: its shorter side under this many pixels.
constexpr int kPhoneSide = 600;

TypeScale type_scale(int width, int height) {
    const float h = static_cast<float>(height), cw = column_width(width);
    TypeScale t;
    if (std::min(width, height) < kPhoneSide) {
        // Sized by the shorter side, never under a phone's reading size, whichever way it is held.
        t.body = std::max(16, std::min(width, height) / 24);
        t.heading = t.body * 5 / 4;
        t.title = t.body * 3 / 2;
        t.caption = std::max(13, t.body * 13 / 16);
        t.least = t.caption;
        return t;
    }
    t.body = std::max(9, static_cast<int>(std::min(h / 36, cw * 1.6f)));
    t.heading = std::max(11, static_cast<int>(std::min(h / 25, cw * 2.2f)));
    t.title = std::max(13, static_cast<int>(std::min(h / 17, cw * 2.8f)));
    t.caption = std::max(8, t.body * 3 / 4);
    return t;
}

int popup_end(const frontend::Layout& layout, int popup) {
    const int n = static_cast<int>(layout.widgets.size());
    if (popup < 0 || popup >= n) return popup;
    const engine::GameObject* panel = layout.widgets[static_cast<size_t>(popup)].object;
    int end = popup + 1;
    while (end < n && frontend::is_ancestor(panel, layout.widgets[static_cast<size_t>(end)].object)) ++end;
    return end;
}

MenuLayout lay_out_menu(const frontend::Layout& layout, int popup, int width, int height) {
    const Margins m = margins(width, height);
    const TypeScale type = type_scale(width, height);
    if (too_narrow(width, type)) return lay_out_narrow_menu(layout, popup, width, height, type);
    const bool phone = std::min(width, height) < kPhoneSide;
    const int end = popup_end(layout, popup);
    Needs needs{};
    int last = 0;
    bool header = false, icons_only = true;
    for (int i = 0; i < static_cast<int>(layout.widgets.size()); ++i) {
        if (i >= popup && i < end) continue;
        const Widget& w = layout.widgets[static_cast<size_t>(i)];
        // A phone has no rows to keep for a card that is not there.
        if (phone && w.kind == WidgetKind::Label && w.text.empty()) continue;
        note(needs, w);
        if (need_of(w) != Need::Gap) last = std::max(last, w.rect.y + w.rect.h - 1);
        if (w.rect.y == 0 && w.kind == WidgetKind::Label && w.rect.h == 1) header = true;
        if (w.rect.y == 1 && w.kind != WidgetKind::Image && need_of(w) != Need::Gap) icons_only = false;
    }
    MenuLayout out{Grid(width, height, frontend::kScreenWidth, frontend::kScreenHeight, m.x, m.y), {}, 0};
    constexpr int rows = frontend::kScreenHeight;
    std::array<float, rows + 1> edges{};
    float top = static_cast<float>(m.y);
    int first = 0;
    if (header) {
        // Pictures right under the first line (the player's avatar) join the band as its labels' icons.
        out.header_rows = icons_only && needs[1] != Need::Gap ? 2 : 1;
        const int band = std::max(type.title * 2, height / 11);
        out.header = {0, 0, width, band};
        top = static_cast<float>(band + m.y);
        // The band's line takes it all, with the margin under it; an icons' row takes none.
        for (int r = 1; r <= out.header_rows; ++r) edges[static_cast<size_t>(r)] = top;
        first = out.header_rows;
    }
    const float room = static_cast<float>(height - m.y) - top;
    last = std::max(last, first);
    const float body = static_cast<float>(type.body);
    float y = stack_rows(needs, first, last, top, room, body, edges, first);
    if (phone && y - top > room + 0.5f) y = stack_rows(needs, first, last, top, room, body, edges, first, kTightRowOf);
    // What is left goes to the rows under the controls (the stage of the bike on show).
    const int after = rows - 1 - last;
    const float spare = std::max(0.0f, static_cast<float>(height - m.y) - y) / static_cast<float>(std::max(1, after));
    for (int r = last + 1; r < rows; ++r) edges[static_cast<size_t>(r + 1)] = (y += spare);
    out.grid = Grid(width, height, frontend::kScreenWidth, m.x, edges);
    out.grid.set_type(type);
    centre_popup(out.grid, layout, popup, width, height);
    return out;
}

namespace {

// Over a race on a phone, a row holding the race's own controls (the pause, the
// riding buttons) is a finger's height; the other rows share what is left evenly.
Grid phone_race_grid(const frontend::Layout& layout, int popup, int width, int height) {
    constexpr int rows = frontend::kScreenHeight;
    constexpr float kFinger = 48;
    const int inset_y = height / 72;
    std::array<bool, rows> control{};
    const int end = popup_end(layout, popup);
    for (int i = 0; i < static_cast<int>(layout.widgets.size()); ++i) {
        const Widget& w = layout.widgets[static_cast<size_t>(i)];
        if ((i >= popup && i < end) || need_of(w) != Need::Control) continue;
        for (int r = std::max(0, w.rect.y); r < std::min(rows, w.rect.y + w.rect.h); ++r) control[static_cast<size_t>(r)] = true;
    }
    const float all = static_cast<float>(height - 2 * inset_y);
    const int n = static_cast<int>(std::count(control.begin(), control.end(), true));
    const float even = all / rows, tall = std::max(even, std::min(kFinger, all / 2 / static_cast<float>(std::max(1, n))));
    const float rest = (all - tall * static_cast<float>(n)) / static_cast<float>(std::max(1, rows - n));
    std::array<float, rows + 1> edges{};
    edges[0] = static_cast<float>(inset_y);
    for (int r = 0; r < rows; ++r) edges[static_cast<size_t>(r + 1)] = edges[static_cast<size_t>(r)] + (control[static_cast<size_t>(r)] ? tall : rest);
    Grid grid(width, height, frontend::kScreenWidth, width / 64, edges);
    grid.set_type(type_scale(width, height));
    return grid;
}

}  // namespace

Grid race_grid(const frontend::Layout& layout, int popup, int width, int height, int room) {
    Grid grid = std::min(width, height) < kPhoneSide
                    ? phone_race_grid(layout, popup, width, height)
                    : Grid(width, height, frontend::kScreenWidth, frontend::kScreenHeight, width / 64, height / 72);
    if (too_narrow(width, grid.type())) {
        stack_popup(grid, layout, popup, width, height, room);
        return grid;
    }
    centre_popup(grid, layout, popup, width, height, room);
    return grid;
}

int room_row(const frontend::Layout& layout, int popup) {
    if (popup < 0 || popup >= static_cast<int>(layout.widgets.size())) return -1;
    const engine::LayoutRect& p = layout.widgets[static_cast<size_t>(popup)].rect;
    const Needs needs = popup_needs(layout, popup);
    bool titled = false;
    for (int row = p.y + 1; row < p.y + p.h - 1; ++row) {
        const bool gap = needs[static_cast<size_t>(row)] == Need::Gap;
        if (titled && gap) return row;
        titled = titled || !gap;
    }
    return -1;
}

}  // namespace window
