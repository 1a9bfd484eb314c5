#include "app/frontend/focus.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/engine/game_object.h"

namespace frontend {
namespace {

using engine::LayoutRect;

int mid_x(const LayoutRect& r) { return r.x + r.w / 2; }
int mid_y(const LayoutRect& r) { return r.y + r.h / 2; }

}  // namespace

// With a panel up, only its own buttons count (Esc on a popup closes the popup,
// whatever the screen below draws after it); else the latest in drawing order.
int role_control(const Layout& layout, engine::ButtonRole role) {
    int panel = top_panel(layout);
    const engine::GameObject* on_top = panel >= 0 ? layout.widgets[static_cast<size_t>(panel)].object : nullptr;
    int best = -1;
    for (int i : layout.focus) {
        const Widget& w = layout.widgets[static_cast<size_t>(i)];
        if (on_top && !is_ancestor(on_top, w.object)) continue;
        if (w.kind == WidgetKind::Button && w.usable && w.role == role && i > best) best = i;
    }
    return best;
}

int move_focus(const Layout& layout, int from, Direction d) {
    if (layout.focus.empty()) return -1;
    // From a greyed control under the focus too: it keeps its place on screen.
    if (from < 0 || from >= static_cast<int>(layout.widgets.size())) return layout.focus.front();
    const LayoutRect& r = layout.widgets[static_cast<size_t>(from)].rect;
    int best = from;
    long best_score = LONG_MAX;
    for (int i : layout.focus) {
        if (i == from) continue;
        const LayoutRect& c = layout.widgets[static_cast<size_t>(i)].rect;
        int along = 0, across = 0;
        switch (d) {
            case Direction::Up: along = r.y - (c.y + c.h - 1); across = mid_x(c) - mid_x(r); break;
            case Direction::Down: along = c.y - (r.y + r.h - 1); across = mid_x(c) - mid_x(r); break;
            case Direction::Left: along = r.x - (c.x + c.w - 1); across = mid_y(c) - mid_y(r); break;
            case Direction::Right: along = c.x - (r.x + r.w - 1); across = mid_y(c) - mid_y(r); break;
        }
        if (along <= 0) continue;
        // Rows are taller than columns are wide: sideways distance weighs less going up and down.
        bool vertical = d == Direction::Up || d == Direction::Down;
        long score = vertical ? along * 8L + std::abs(across) : along + std::abs(across) * 4L;
        if (score < best_score) {
            best_score = score;
            best = i;
        }
    }
    return best;
}

int cycle_focus(const Layout& layout, int from, int step) {
    if (layout.focus.empty()) return -1;
    auto it = std::find(layout.focus.begin(), layout.focus.end(), from);
    if (it == layout.focus.end() && from >= 0 && from < static_cast<int>(layout.widgets.size())) {
        // From a greyed control under the focus: the next that takes a press, in order.
        if (step >= 0) {
            for (int i : layout.focus)
                if (i > from) return i;
            return layout.focus.front();
        }
        for (auto r = layout.focus.rbegin(); r != layout.focus.rend(); ++r)
            if (*r < from) return *r;
        return layout.focus.back();
    }
    if (it == layout.focus.end()) return step >= 0 ? layout.focus.front() : layout.focus.back();
    long n = static_cast<long>(layout.focus.size());
    long at = ((it - layout.focus.begin()) + step % n + n) % n;
    return layout.focus[static_cast<size_t>(at)];
}

// Walks back from each focusable widget to the nearest panel that encloses it, and keeps the
// highest index found. The search can stop at `best` because an earlier panel could not win. A
// panel counts only if it comes before its contents in the list and holds something focusable, so
// a purely decorative one does not capture the focus.
int top_panel(const Layout& layout) {
    int best = -1;
    for (int i : layout.focus)
        for (int p = i - 1; p > best; --p) {
            const Widget& panel = layout.widgets[static_cast<size_t>(p)];
            if (panel.kind == WidgetKind::Panel && is_ancestor(panel.object, layout.widgets[static_cast<size_t>(i)].object)) {
                best = p;
                break;
            }
        }
    return best;
}

int initial_focus(const Layout& layout) {
    int panel = top_panel(layout);
    auto in_panel = [&](int i) {
        return panel < 0 || is_ancestor(layout.widgets[static_cast<size_t>(panel)].object, layout.widgets[static_cast<size_t>(i)].object);
    };
    // An empty input field is preferred, so that typing can start at once. Failing that, the first
    // focusable widget in the panel is taken, or the first of the whole screen when no panel is
    // up.
    for (int i : layout.focus) {
        const Widget& w = layout.widgets[static_cast<size_t>(i)];
        if (in_panel(i) && w.kind == WidgetKind::Input && w.text.empty()) return i;
    }
    for (int i : layout.focus)
        if (in_panel(i)) return i;
    return layout.focus.empty() ? -1 : layout.focus.front();
}

int widget_at(const Layout& layout, int x, int y) {
    int best = -1;
    for (int i : layout.focus)
        if (contains(layout.widgets[static_cast<size_t>(i)].rect, x, y) && i > best) best = i;
    // A panel drawn over that cell hides what is under it there, even a control
    // whose middle it leaves free: the click lands on the panel.
    return best >= 0 && covered_at(layout, best, x, y) ? -1 : best;
}

int find_widget(const Layout& layout, const void* p) {
    if (!p) return -1;
    for (size_t i = 0; i < layout.widgets.size(); ++i) {
        const Widget& w = layout.widgets[i];
        // A widget that has a component is matched by that component alone. The object pointer
        // counts only for widgets without one, so searching for an object does not land on one of
        // its component widgets.
        if (w.component == p || (!w.component && w.object == p)) return static_cast<int>(i);
    }
    return -1;
}


}  // namespace frontend
