/*
 * Makes the popup on top large enough for its labels, and maps a cell of the result back to the
 * scene it came from. The popup is widened to the left, its long labels are wrapped with what lies
 * below pushed down, and the whole is then moved up if it ends too low. Widgets keep their indexes
 * throughout, which scene_cell relies on to pair the two layouts.
 */
#include "app/terminal/popup_fit.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/frontend/focus.h"
#include "app/terminal/cells.h"

namespace terminal {
namespace {

using frontend::Layout;
using frontend::Widget;
using frontend::WidgetKind;

// The last row a popup may use: the help line is below it.
constexpr int kLastRow = frontend::kScreenHeight - 2;

// There is one more line than there are breaks: an empty text gives one empty line, and a break at
// the end gives an empty last line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

int widest_line(const std::string& text) {
    int widest = 0;
    for (const std::string& line : lines_of(text)) widest = std::max(widest, columns(line));
    return widest;
}

// Works in place on the layout it is given. It holds a reference to the panel and indexes of the
// widgets inside, so no widget may be added or removed while it lives.
class Popup {
public:
    Popup(Layout& layout, int panel) : layout_(layout), panel_(layout.widgets[static_cast<size_t>(panel)]) {
        for (int i = 0; i < static_cast<int>(layout.widgets.size()); ++i)
            if (i != panel && frontend::is_ancestor(panel_.object, layout.widgets[static_cast<size_t>(i)].object)) inside_.push_back(i);
    }

    // Leftward by what the longest label reaching the popup's right edge lacks.
    void widen() {
        int lacking = 0;
        for (int i : inside_)
            if (reaches_right(at(i)) && is_label(at(i))) lacking = std::max(lacking, widest_line(at(i).text) - at(i).rect.w);
        // The left edge of the screen is the limit: if a label lacks 6 columns and the panel is at
        // x 4, both grow by 4 and wrapping deals with the rest.
        const int by = std::min(lacking, panel_.rect.x);
        if (by <= 0) return;
        panel_.rect.x -= by;
        panel_.rect.w += by;
        for (int i : inside_) {
            engine::LayoutRect& r = at(i).rect;
            const bool stretch = is_label(at(i)) && reaches_right(at(i));
            // Everything inside moves with the left edge; a label that gets the extra width as
            // well keeps its right end where it was.
            r.x -= by;
            if (stretch) r.w += by;
        }
    }

    // Row by row from the top: a label too long wraps, what is below moves down.
    void wrap_labels() {
        // The rows are noted before anything moves, sorted and without duplicates; adding `moved`
        // finds where each one is now.
        std::set<int> rows;
        for (int i : inside_) rows.insert(at(i).rect.y);
        int moved = 0;
        for (int row : rows) {
            const int y = row + moved;
            int grow = 0;
            for (int i : inside_) {
                Widget& w = at(i);
                if (w.rect.y != y || !is_label(w) || widest_line(w.text) <= w.rect.w) continue;
                std::string text;
                int count = 0;
                for (const std::string& line : lines_of(w.text))
                    for (const std::string& part : wrap(line, w.rect.w)) {
                        text += (count++ ? "\n" : "") + part;
                    }
                w.text = text;
                // The row grows by what its neediest label lacks: one of height 1 wrapped to 3
                // lines asks for 2 more rows.
                grow = std::max(grow, count - w.rect.h);
            }
            if (grow <= 0) continue;
            for (int i : inside_) {
                Widget& w = at(i);
                if (w.rect.y > y) w.rect.y += grow;
                else if (w.rect.y == y && is_label(w)) w.rect.h = std::max(w.rect.h, static_cast<int>(lines_of(w.text).size()));
            }
            panel_.rect.h += grow;
            moved += grow;
        }
    }

    // Up, as far as the grid allows, to end above the help line.
    void keep_on_screen() {
        // A popup that ends 3 rows too low with 2 rows above it moves up by 2 and no further.
        const int by = std::min(panel_.rect.y + panel_.rect.h - 1 - kLastRow, panel_.rect.y);
        if (by <= 0) return;
        panel_.rect.y -= by;
        for (int i : inside_) at(i).rect.y -= by;
    }

private:
    Widget& at(int i) { return layout_.widgets[static_cast<size_t>(i)]; }
    static bool is_label(const Widget& w) { return w.kind == WidgetKind::Label; }
    int right_edge() const { return panel_.rect.x + panel_.rect.w - 1; }  // the border's column
    bool reaches_right(const Widget& w) const { return w.rect.x + w.rect.w >= right_edge(); }

    Layout& layout_;
    Widget& panel_;
    std::vector<int> inside_;
};

}  // namespace

Layout fit_popup(const Layout& scene) {
    Layout out = scene;
    const int panel = frontend::top_panel(out);
    if (panel < 0) return out;
    Popup popup(out, panel);
    // The order matters: wrapping needs the final width, and the move up needs the height that
    // wrapping leaves.
    popup.widen();
    popup.wrap_labels();
    popup.keep_on_screen();
    return out;
}

// Both layouts must hold the same widgets in the same order. The search runs from the last drawn
// to the first, so the widget on top answers for the cell.
std::pair<int, int> scene_cell(const Layout& scene, const Layout& drawn, int x, int y) {
    for (size_t i = drawn.widgets.size(); i-- > 0;) {
        const engine::LayoutRect& d = drawn.widgets[i].rect;
        if (!frontend::contains(d, x, y)) continue;
        const engine::LayoutRect& s = scene.widgets[i].rect;
        if (d == s) return {x, y};
        if (drawn.widgets[i].kind == WidgetKind::Panel) return {s.x, s.y};
        // Keeps the place within the widget but never leaves its scene box: 15 columns into a
        // label that is 8 wide in the scene becomes its last column, 7.
        return {s.x + std::clamp(x - d.x, 0, s.w - 1), s.y + std::clamp(y - d.y, 0, s.h - 1)};
    }
    return {x, y};
}

}  // namespace terminal
