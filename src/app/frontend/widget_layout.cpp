#include "app/frontend/widget_layout.h"

#include <algorithm>
#include <array>

#include "platform/engine/bindings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/circular_scroll_list.h"
#include "platform/racekit/race_ui.h"

namespace frontend {
namespace {

using engine::LayoutRect;

// The corner is clamped first, so at least one cell is left for the size and std::clamp gets a
// valid range. x = 78 with w = 10 gives w = 2; x = 85 gives x = 79 and w = 1.
LayoutRect clip(LayoutRect r) {
    r.x = std::clamp(r.x, 0, kScreenWidth - 1);
    r.y = std::clamp(r.y, 0, kScreenHeight - 1);
    r.w = std::clamp(r.w, 1, kScreenWidth - r.x);
    r.h = std::clamp(r.h, 1, kScreenHeight - r.y);
    return r;
}

// The smallest rectangle round both. An empty one at the origin would stretch the result to it, so
// walk() joins boxes only once something has been drawn.
LayoutRect bounds(const LayoutRect& a, const LayoutRect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The widget components of one object, found in one pass over its components
// (the layout is read every frame: one look at each component, no casts).
class Parts {
public:
    enum Kind { Button, Input, List, Slider, Label, Image, Count };

    explicit Parts(const engine::GameObject& o) {
        static const std::array<const engine::ClassInfo*, Count> classes = [] {
            const auto& table = engine::ClassTable::instance();
            return std::array{table.find("Button"), table.find("InputField"), table.find("CircularScrollList"),
                              table.find("Slider"),  table.find("Label"),      table.find("Image")};
        }();
        static const engine::ClassInfo* const screen_rect = engine::ClassTable::instance().find("ScreenRect");
        for (const auto& c : o.components()) {
            // Asked once a component: the compiler cannot keep a virtual call's answer for the compares.
            const engine::ClassInfo* info = &c->class_info();
            if (info == screen_rect && !rect_) rect_ = static_cast<const engine::ScreenRect*>(c.get());
            for (size_t k = 0; k < Count; ++k)
                if (info == classes[k] && !found_[k]) found_[k] = c.get();
        }
    }
    // Where the scene places the object; empty when nowhere.
    LayoutRect rect() const { return rect_ ? rect_->rect() : LayoutRect{}; }
    // The enabled component of that kind, or null.
    template <class T>
    T* enabled(Kind k) const {
        engine::Component* c = found_[static_cast<size_t>(k)];
        return c && c->enabled() ? static_cast<T*>(c) : nullptr;
    }
    // A widget switched off shows nothing (and is no model either).
    bool any() const {
        return std::any_of(found_.begin(), found_.end(), [](const engine::Component* c) { return c != nullptr; });
    }
    bool control() const { return enabled<engine::Component>(Button) || enabled<engine::Component>(Input) || enabled<engine::Component>(List); }
    bool carries_widget() const {
        return std::any_of(found_.begin(), found_.end(), [](engine::Component* c) { return c && c->enabled(); });
    }

private:
    std::array<engine::Component*, Count> found_{};
    const engine::ScreenRect* rect_ = nullptr;
};

// The text a widget needs at least, for widgets placed without a size.
int natural_width(const Widget& w) {
    switch (w.kind) {
        case WidgetKind::Button: return static_cast<int>(w.text.size()) + 4;
        case WidgetKind::Slider: return 22;
        case WidgetKind::Input: return 24;
        case WidgetKind::List: return 40;
        default: {
            // The longest line counts, not the whole text: lines of 2 and 4 characters need 4
            // cells. Empty text still takes 1.
            int widest = 0, line = 0;
            for (char ch : w.text) {
                line = ch == '\n' ? 0 : line + 1;
                widest = std::max(widest, line);
            }
            return std::max(widest, 1);
        }
    }
}

int natural_height(const Widget& w) {
    if (w.kind != WidgetKind::Label) return 1;
    return 1 + static_cast<int>(std::count(w.text.begin(), w.text.end(), '\n'));
}

// Fills in what a widget component shows; false when the object carries none.
bool describe_widget(engine::GameObject& o, const Parts& parts, Widget& w) {
    if (auto* b = parts.enabled<engine::Button>(Parts::Button)) {
        w.kind = WidgetKind::Button;
        w.component = b;
        w.text = b->caption;
        if (w.text.empty())
            if (auto* l = o.get_component_in_children<engine::Label>()) w.text = l->text;
        if (w.text.empty()) w.text = o.name();
        w.usable = b->pressable();
        w.role = b->role_kind();
        return true;
    }
    if (auto* f = parts.enabled<engine::InputField>(Parts::Input)) {
        w.kind = WidgetKind::Input;
        w.component = f;
        w.text = f->text;
        w.placeholder = f->placeholder;
        return true;
    }
    if (auto* l = parts.enabled<kits::CircularScrollList>(Parts::List)) {
        w.kind = WidgetKind::List;
        w.component = l;
        w.entries = l->captions;
        w.centred = l->centred_content() ? l->centred : -1;
        w.wraps = l->wrap;
        w.text = w.centred >= 0 ? w.entries[static_cast<size_t>(w.centred)] : "";
        return true;
    }
    if (auto* s = parts.enabled<engine::Slider>(Parts::Slider)) {
        w.kind = WidgetKind::Slider;
        w.component = s;
        w.value = s->value();
        w.min = s->min_value;
        w.max = s->max_value;
        return true;
    }
    if (auto* l = parts.enabled<engine::Label>(Parts::Label)) {
        w.kind = WidgetKind::Label;
        w.component = l;
        w.text = l->text;
        return true;
    }
    if (auto* i = parts.enabled<engine::Image>(Parts::Image)) {
        w.kind = WidgetKind::Image;
        w.component = i;
        w.text = i->sprite.empty() ? o.name() : i->sprite;
        return true;
    }
    return false;
}

class Builder {
public:
    explicit Builder(Layout& out) : out_(out) {}

    static bool shown(const engine::GameObject& o) { return o.active_self() && !o.destroying(); }

    // Lays out an object that is shown (its `parts` found) and what is below
    // it; returns whether anything was drawn and the area it covers.
    bool walk(engine::GameObject& o, const Parts& parts, int depth, const LayoutRect* area, bool overlay, LayoutRect& covered) {
        const LayoutRect placed = parts.rect();
        const bool has_rect = !placed.empty();
        const bool has_children = !o.children().empty();
        bool placed_thing = false;
        // An object with neither a widget nor a place (a bike, the track) draws nothing itself.
        const int index = has_rect || overlay || parts.carries_widget() ? describe(o, parts, depth, area, overlay, placed_thing) : -1;
        const bool drawn = index >= 0;
        const LayoutRect* inner = area;
        LayoutRect own;
        if (has_rect) {
            own = drawn ? out_.widgets[static_cast<size_t>(index)].rect : clip(placed);
            inner = &own;
        }

        bool any = drawn && !(overlay && !has_rect);
        LayoutRect box = any ? out_.widgets[static_cast<size_t>(index)].rect : LayoutRect{};
        // A holder of controls that comes after another screen-like holder is shown over it.
        bool earlier_screen = false;
        for (const auto& child : o.children()) {
            if (!shown(*child)) continue;
            // Each object's parts are looked for once a layout: the walk visits every object of the scene.
            const Parts child_parts(*child);
            LayoutRect child_box;
            bool plain = !child->children().empty() && child_parts.rect().empty() && !child_parts.carries_widget();
            bool child_overlay = earlier_screen && plain && holds_control(*child);
            if (walk(*child, child_parts, depth + 1, inner, child_overlay, child_box)) {
                box = any ? bounds(box, child_box) : child_box;
                any = true;
                earlier_screen = earlier_screen || plain;
            }
        }
        if (placed_thing && has_children && index + 1 == static_cast<int>(used_)) {
            // A frame round nothing (its contents all hidden) is not drawn.
            --used_;
            return false;
        }
        if (overlay && !has_rect) {
            // A screen shown over another: a box round what it holds hides what is below.
            if (!any) {
                drop(static_cast<size_t>(index));
                return false;
            }
            LayoutRect padded{box.x - 1, box.y - 1, box.w + 2, box.h + 2};
            padded = clip(padded);
            out_.widgets[static_cast<size_t>(index)].rect = padded;
            box = padded;
        }
        covered = box;
        return any;
    }

    // The widgets drawn; the slots past them go.
    void finish() { out_.widgets.resize(used_); }
    // Leaves out the widgets `unwanted` says, keeping the others' order.
    template <class F>
    void leave_out(F unwanted) {
        size_t kept = 0;
        for (size_t i = 0; i < used_; ++i) {
            if (unwanted(out_.widgets[i])) continue;
            // Swapped rather than moved: each slot keeps some text's room for the next refill.
            if (i != kept) std::swap(out_.widgets[i], out_.widgets[kept]);
            ++kept;
        }
        used_ = kept;
    }

private:
    // Describes the object into the next free slot and keeps it there when it
    // is drawn: its index then, else -1. `placed_thing`: a place with no widget.
    int describe(engine::GameObject& o, const Parts& parts, int depth, const LayoutRect* area, bool overlay, bool& placed_thing) {
        Widget& w = free_slot();
        w.object = &o;
        w.depth = depth;
        const bool is_widget = describe_widget(o, parts, w);
        if (w.kind != WidgetKind::List) w.entries.clear();
        const LayoutRect placed = parts.rect();
        const bool has_rect = !placed.empty(), has_children = !o.children().empty();
        // An image with a place and children is a panel with a picture behind.
        if (is_widget && w.kind == WidgetKind::Image && has_rect && has_children) {
            w.kind = WidgetKind::Panel;
        } else if (!is_widget && has_rect && !parts.any()) {
            placed_thing = true;
            w.kind = has_children ? WidgetKind::Panel : WidgetKind::Model;
            if (w.kind == WidgetKind::Model) w.text = o.name();
        }
        if (!is_widget && !placed_thing && !overlay) return -1;
        if (overlay && !has_rect) w.kind = WidgetKind::Panel;
        // An overlay's frame is known once its contents are placed.
        if (!overlay) w.rect = place(placed, w, area);
        return static_cast<int>(used_++);
    }

    // The slot after the widgets drawn so far, emptied of the last layout's
    // widget but keeping its texts' room (a list keeps its entries until it is described).
    Widget& free_slot() {
        if (used_ == out_.widgets.size()) out_.widgets.emplace_back();
        Widget& w = out_.widgets[used_];
        w.kind = WidgetKind::Label;
        w.object = nullptr;
        w.component = nullptr;
        w.rect = {};
        w.text.clear();
        w.placeholder.clear();
        w.usable = true;
        w.role = engine::ButtonRole::None;
        w.value = 0;
        w.min = 0;
        w.max = 1;
        w.centred = -1;
        w.wraps = true;
        w.depth = 0;
        return w;
    }

    void drop(size_t index) {
        std::rotate(out_.widgets.begin() + static_cast<long>(index), out_.widgets.begin() + static_cast<long>(index) + 1,
                    out_.widgets.begin() + static_cast<long>(used_));
        --used_;
    }

    static bool holds_control(const engine::GameObject& o) {
        if (!o.active_self()) return false;
        if (Parts(o).control()) return true;
        for (const auto& c : o.children())
            if (holds_control(*c)) return true;
        return false;
    }

    LayoutRect place(LayoutRect placed, const Widget& w, const LayoutRect* area) {
        if (!placed.empty()) {
            LayoutRect r = placed;
            if (r.w <= 0) r.w = natural_width(w);
            if (r.h <= 0) r.h = natural_height(w);
            return clip(r);
        }
        // No place given: the next free line of the nearest placed parent, or of the screen.
        int h = natural_height(w);
        if (area) {
            int& line = lines_in_[area_key(*area)];
            // Widgets take the next free rows inside a one-cell border: in an area at 10,5 of 20x6
            // the first one-line label lands at 11,6 with width 18, the next at 11,7.
            LayoutRect r{area->x + (area->w > 2 ? 1 : 0), area->y + (area->h > 2 ? 1 : 0) + line,
                         std::max(1, area->w - 2), h};
            line += h;
            // Once the area is full, further widgets start on its last row instead of below it.
            r.y = std::min(r.y, area->y + area->h - 1);
            return clip(r);
        }
        // Row 0 is left free here, and the counter runs on across root objects, since they share
        // the Builder.
        LayoutRect r{0, 1 + free_line_, std::min(kScreenWidth, natural_width(w)), h};
        free_line_ += h;
        return clip(r);
    }

    // Two decimal digits per number are enough because areas are clipped to the grid, where no
    // number exceeds 80. Parents with equal rectangles get the same key and share one line
    // counter, so their rows continue one another.
    static long area_key(const LayoutRect& r) { return ((r.x * 100L + r.y) * 100L + r.w) * 100L + r.h; }

    Layout& out_;
    size_t used_ = 0;  // the slots of out_ holding widgets drawn
    // A short list searched in order; a returned reference lasts only until the next new key is
    // added.
    struct Lines {
        std::vector<std::pair<long, int>> v;
        int& operator[](long k) {
            for (auto& [key, n] : v)
                if (key == k) return n;
            v.emplace_back(k, 0);
            return v.back().second;
        }
    } lines_in_;
    int free_line_ = 0;
};

bool focusable(const Widget& w) {
    switch (w.kind) {
        case WidgetKind::Button: return w.usable;
        case WidgetKind::Input:
        case WidgetKind::List: return true;
        default: return false;
    }
}

}  // namespace

bool covered(const Layout& layout, int index) {
    const Widget& w = layout.widgets.at(static_cast<size_t>(index));
    return covered_at(layout, index, w.rect.x + w.rect.w / 2, w.rect.y + w.rect.h / 2);
}

bool covered_at(const Layout& layout, int index, int x, int y) {
    const Widget& w = layout.widgets.at(static_cast<size_t>(index));
    for (size_t j = static_cast<size_t>(index) + 1; j < layout.widgets.size(); ++j) {
        const Widget& p = layout.widgets[j];
        if (p.kind == WidgetKind::Panel && !is_ancestor(p.object, w.object) && contains(p.rect, x, y)) return true;
    }
    return false;
}

namespace {

// A display of the race draws its countdown and finish itself, large, from the
// race view: the scene's small labels of them would say it twice.
void leave_out_race_texts(const engine::World& world, Builder& b) {
    const auto* ui = world.find_component<racekit::RaceUI>();
    if (!ui) return;
    const engine::Component* drawn[] = {ui->countdown_text.get(), ui->finish_text.get()};
    b.leave_out([&](const Widget& w) {
        return w.kind == WidgetKind::Label && std::find(std::begin(drawn), std::end(drawn), w.component) != std::end(drawn);
    });
}

}  // namespace

void lay_out(const engine::World& world, Layout& out) {
    if (out.widgets.capacity() == 0) out.widgets.reserve(128);
    out.focus.clear();
    Builder b(out);
    for (const auto& root : world.roots()) {
        LayoutRect box;
        if (Builder::shown(*root)) b.walk(*root, Parts(*root), 0, nullptr, false, box);
    }
    leave_out_race_texts(world, b);
    b.finish();
    for (int i = 0; i < static_cast<int>(out.widgets.size()); ++i)
        if (focusable(out.widgets[static_cast<size_t>(i)]) && !covered(out, i)) out.focus.push_back(i);
    // Reading order, and drawing order where two share a cell (a plain sort asks for no room, as a stable one may).
    std::sort(out.focus.begin(), out.focus.end(), [&](int a, int b) {
        const auto& ra = out.widgets[static_cast<size_t>(a)].rect;
        const auto& rb = out.widgets[static_cast<size_t>(b)].rect;
        return ra.y != rb.y ? ra.y < rb.y : ra.x != rb.x ? ra.x < rb.x : a < b;
    });
}

Layout lay_out(const engine::World& world) {
    Layout out;
    lay_out(world, out);
    return out;
}

LayoutRect placed_rect(const engine::GameObject& o) {
    auto* r = o.get_component<engine::ScreenRect>();
    return r ? r->rect() : LayoutRect{};
}

// The far edges are outside: x = 10 with w = 5 covers 10 to 14, so rectangles that merely touch
// share no cell.
bool contains(const LayoutRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

const std::string* list_entry(const Widget& w, int k) {
    const int n = static_cast<int>(w.entries.size());
    if (n == 0 || w.centred < 0) return nullptr;
    int at = w.centred + k;
    if (w.wraps) at = (at % n + n) % n;
    return at >= 0 && at < n ? &w.entries[static_cast<size_t>(at)] : nullptr;
}

bool is_ancestor(const engine::GameObject* a, const engine::GameObject* o) {
    // Starts at the parent, so an object is not its own ancestor; a null object has none.
    for (const engine::GameObject* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (p == a) return true;
    return false;
}

}  // namespace frontend
