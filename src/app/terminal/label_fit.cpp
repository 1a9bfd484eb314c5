/*
 * Gives labels that are too long more cells, working on a copy of the scene. Each such label first
 * grows to the right one column at a time, then, if still too narrow, wraps at its new width onto
 * free rows below. Labels are handled in drawing order, and the cells one has gained count as
 * taken for the next.
 */
#include "app/terminal/label_fit.h"

#include <string>
#include <vector>

#include "app/frontend/focus.h"
#include "app/terminal/cells.h"

namespace terminal {
namespace {

using frontend::Layout;
using frontend::Widget;
using frontend::WidgetKind;

// Edges that merely touch do not overlap: a box at x 0 of width 5 and one at x 5 share no column.
bool overlaps(const engine::LayoutRect& a, const engine::LayoutRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool is_panel_of(const Widget& panel, const Widget& w) {
    return panel.kind == WidgetKind::Panel && frontend::is_ancestor(panel.object, w.object);
}

class LabelRoom {
public:
    LabelRoom(Layout& layout, int label) : layout_(layout), label_(label) {
        // A panel replaces the one held if it lies inside it, which leaves the innermost, whatever
        // the order of the widgets.
        for (const Widget& p : layout.widgets)
            if (is_panel_of(p, me()) && (!panel_ || frontend::is_ancestor(panel_->object, p.object))) panel_ = &p;
    }

    void fit() {
        Widget& w = me();
        const int need = columns(w.text);
        // The panel's last column is kept out for its border: at x 10 and width 20, a label may
        // fill up to column 28.
        const int right = panel_ ? panel_->rect.x + panel_->rect.w - 1 : frontend::kScreenWidth;
        while (w.rect.w < need && w.rect.x + w.rect.w < right && free({w.rect.x + w.rect.w, w.rect.y, 1, w.rect.h})) ++w.rect.w;
        if (need <= w.rect.w) return;
        const std::vector<std::string> lines = wrap(w.text, w.rect.w);
        const int wanted = static_cast<int>(lines.size());
        const int bottom = panel_ ? panel_->rect.y + panel_->rect.h - 1 : frontend::kScreenHeight - 1;  // the help line's row
        int rows = w.rect.h;
        while (rows < wanted && w.rect.y + rows < bottom && free({w.rect.x, w.rect.y + rows, w.rect.w, 1})) ++rows;
        // The text stays on one line here, but the columns gained above are kept.
        if (rows < wanted) return;  // no room below either: cut where the room ends
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
        w.text = std::move(text);
        w.rect.h = rows;
    }

private:
    Widget& me() { return layout_.widgets[static_cast<size_t>(label_)]; }

    // No widget shows anything on these cells but the label and the panels it is in.
    bool free(const engine::LayoutRect& cells) {
        for (int i = 0; i < static_cast<int>(layout_.widgets.size()); ++i) {
            const Widget& o = layout_.widgets[static_cast<size_t>(i)];
            // An empty label shows nothing, so its cells may be run over.
            const bool blank = o.kind == WidgetKind::Label && o.text.empty();
            if (i == label_ || blank || is_panel_of(o, me())) continue;
            if (overlaps(o.rect, cells)) return false;
        }
        return true;
    }

    Layout& layout_;
    int label_;
    const Widget* panel_ = nullptr;  // the nearest panel it is in
};

}  // namespace

Layout fit_labels(const Layout& scene) {
    Layout out = scene;
    const int popup = frontend::top_panel(out);
    const Widget* on_top = popup >= 0 ? &out.widgets[static_cast<size_t>(popup)] : nullptr;
    for (int i = 0; i < static_cast<int>(out.widgets.size()); ++i) {
        const Widget& w = out.widgets[static_cast<size_t>(i)];
        // Text that already holds line breaks is left as it is.
        if (w.kind != WidgetKind::Label || w.text.find('\n') != std::string::npos || columns(w.text) <= w.rect.w) continue;
        if (on_top && is_panel_of(*on_top, w)) continue;
        LabelRoom(out, i).fit();
    }
    return out;
}

}  // namespace terminal
