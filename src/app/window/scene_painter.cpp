#include "app/window/scene_painter.h"

#include <algorithm>
#include <cstdio>

#include "app/window/avatar_art.h"
#include "app/window/bike_art.h"
#include "app/window/palette.h"
#include "platform/engine/game_object.h"

namespace window {
namespace {

using frontend::Widget;
using frontend::WidgetKind;

// The cells a panel's contents take (labels with nothing to say left out); empty when none.
engine::LayoutRect content_rect(const frontend::Layout& layout, int panel) {
    const Widget& p = layout.widgets[static_cast<size_t>(panel)];
    int x0 = frontend::kScreenWidth, y0 = frontend::kScreenHeight, x1 = 0, y1 = 0;
    for (size_t i = static_cast<size_t>(panel) + 1; i < layout.widgets.size(); ++i) {
        const Widget& w = layout.widgets[i];
        if (!frontend::is_ancestor(p.object, w.object)) break;  // drawn in tree order: the panel's contents come together
        if (w.kind == WidgetKind::Label && w.text.empty()) continue;
        x0 = std::min(x0, w.rect.x);
        y0 = std::min(y0, w.rect.y);
        x1 = std::max(x1, w.rect.x + w.rect.w);
        y1 = std::max(y1, w.rect.y + w.rect.h);
    }
    return x1 > x0 ? engine::LayoutRect{x0, y0, x1 - x0, y1 - y0} : engine::LayoutRect{};
}

// A showcase the scene holds as a label ("BikeModel2", "RiderModel0"): what
// it shows, by its number, and the name after the terminal's drawing of it.
struct Showcase {
    enum Kind { None, Bike, Rider } kind = None;
    int number = 0;
    std::string_view name;
};

Showcase showcase_of(const Widget& w) {
    if (w.kind != WidgetKind::Label || !w.object) return {};
    static constexpr std::pair<std::string_view, Showcase::Kind> kPrefixes[] = {{"BikeModel", Showcase::Bike},
                                                                                {"RiderModel", Showcase::Rider}};
    const std::string& object = w.object->name();
    for (const auto& [prefix, kind] : kPrefixes) {
        if (object.rfind(prefix, 0) != 0) continue;
        Showcase s{kind, std::atoi(object.c_str() + prefix.size()), w.text};
        // The terminal draws the model in its first word ("<=o==o=>", "(o)-<"): the window draws it itself.
        size_t word = s.name.find(' ');
        if (word != std::string_view::npos && s.name.substr(0, word).find_first_of("<>=()") != std::string_view::npos)
            s.name = s.name.substr(std::min(s.name.size(), s.name.find_first_not_of(' ', word)));
        return s;
    }
    return {};
}

// The free space under a screen's controls, where its showcase stands; the
// label's own place when there is too little.
Rect stage_of(const frontend::Layout& layout, const Grid& grid, const Rect& label) {
    int last_row = 0;
    for (const Widget& w : layout.widgets)
        if (w.kind != WidgetKind::Panel && !(w.kind == WidgetKind::Label && w.text.empty()))
            last_row = std::max(last_row, w.rect.y + w.rect.h);
    if (frontend::kScreenHeight - last_row < 5) return label;
    return grid.to_pixels({8, last_row + 1, frontend::kScreenWidth - 16, frontend::kScreenHeight - last_row - 2});
}

struct Painter {
    Canvas& canvas;
    const Grid& grid;
    const frontend::Layout& layout;
    const WidgetStates& states;

    // A bike's number in the roster by its name, from the showcase in the layout; any steady number otherwise.
    int bike_number(std::string_view name) const {
        for (const Widget& w : layout.widgets) {
            Showcase s = showcase_of(w);
            if (s.kind == Showcase::Bike && (name.empty() || s.name.rfind(name, 0) == 0)) return s.number;
        }
        return static_cast<int>(std::hash<std::string_view>{}(name) % 8);
    }

    int size() const { return grid.text_size(); }
    int text_top(const Rect& r, int line_h) const { return r.y + (r.h - line_h) / 2; }

    void panel(const Widget& w, Rect r, int i) {
        if (states.over_race) {
            // Round what it holds, half a cell out, inside its own place.
            engine::LayoutRect held = content_rect(layout, i);
            if (held.w <= 0) return;
            Rect c = grid.to_pixels(held);
            int dx = static_cast<int>(grid.cell_width() / 2), dy = static_cast<int>(grid.cell_height() / 3);
            Rect out{c.x - dx, c.y - dy, c.w + 2 * dx, c.h + 2 * dy};
            r = intersection(out, r);
        }
        canvas.fill(r, states.over_race ? palette::kPanelOverRace : palette::kPanel);
        canvas.outline(r, palette::kPanelEdge, 2);
        if (!w.text.empty())
            canvas.print(w.text, r.x + 8, r.y + 4, size(), palette::kDimText, Align::Left, Face::Regular, r.w - 16);
    }

    // A panel's first line is its title ("PAUSED", "MISSION COMPLETE").
    bool panel_title(const Widget& w, int i) const {
        if (i == 0 || w.rect.h != 1) return false;
        const Widget& before = layout.widgets[static_cast<size_t>(i - 1)];
        return before.kind == WidgetKind::Panel && frontend::is_ancestor(before.object, w.object);
    }

    void showcase(const Showcase& s, const Rect& r) {
        Rect stage = stage_of(layout, grid, r);
        if (s.kind == Showcase::Bike) {
            const RiderLook rider = rider_look(0);
            draw_bike_from_side(canvas, stage, bike_look(s.number), stage.h > r.h ? &rider : nullptr);
        } else {
            draw_rider_standing(canvas, stage, rider_look(s.number));
        }
        int y = text_top(r, canvas.text().line_height(grid.heading_size(), Face::Bold));
        canvas.print(s.name, r.x + r.w / 2, y, grid.heading_size(), palette::kText, Align::Centre, Face::Bold, r.w);
    }

    void label(const Widget& w, const Rect& r, int i) {
        if (Showcase s = showcase_of(w); s.kind != Showcase::None) {
            showcase(s, r);
            return;
        }
        if (panel_title(w, i)) {
            int y = text_top(r, canvas.text().line_height(grid.heading_size(), Face::Bold));
            canvas.print(w.text, r.x + r.w / 2, y, grid.heading_size(), palette::kText, Align::Centre, Face::Bold, r.w);
            return;
        }
        int line_h = static_cast<int>(grid.cell_height());
        bool full_width = w.rect.x == 0 && w.rect.w == frontend::kScreenWidth;
        size_t start = 0;
        for (int line = 0; line < w.rect.h && start <= w.text.size(); ++line) {
            size_t end = w.text.find('\n', start);
            std::string_view row = std::string_view(w.text).substr(start, end == std::string::npos ? std::string::npos : end - start);
            Rect row_r{r.x, r.y + line * line_h, r.w, line_h};
            int y = text_top(row_r, canvas.text().line_height(size()));
            if (full_width) canvas.print(row, r.x + r.w / 2, y, size(), palette::kText, Align::Centre, Face::Regular, r.w);
            else canvas.print(row, r.x, y, size(), palette::kText, Align::Left, Face::Regular, r.w);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }

    void button(const Widget& w, const Rect& r, int i) {
        bool focused = i == states.focus, hovered = i == states.hover, pressed = i == states.pressed;
        Colour face = !w.usable ? palette::kButtonOff
                      : pressed ? palette::kButtonPressed
                      : hovered ? palette::kButtonHover
                                : palette::kButton;
        Rect body = r;
        int inset = std::max(1, r.h / 10);
        body.y += inset;
        body.h -= 2 * inset;
        if (pressed) body.y += 1;
        canvas.fill(body, face);
        if (focused) canvas.outline(body, palette::kFocus, 3);
        int y = text_top(body, canvas.text().line_height(size(), Face::Bold));
        canvas.print(w.text, body.x + body.w / 2, y, size(), w.usable ? palette::kText : palette::kOffText, Align::Centre,
                     Face::Bold, body.w - 8);
    }

    void slider(const Widget& w, const Rect& r) {
        char value[24];
        std::snprintf(value, sizeof value, "%g", static_cast<double>(w.value));
        // The value's column is as wide for 5 as for 140, so bars above one another end together.
        int value_w = std::max(canvas.text().width(value, size()), canvas.text().width("000", size())) + 8;
        Rect track{r.x, r.y + r.h / 2 - r.h / 6, std::max(4, r.w - value_w), std::max(2, r.h / 3)};
        float span = w.max - w.min;
        float f = std::clamp(span != 0 ? (w.value - w.min) / span : 0.0f, 0.0f, 1.0f);
        canvas.fill(track, palette::kSliderTrack);
        canvas.fill({track.x, track.y, static_cast<int>(static_cast<float>(track.w) * f), track.h}, palette::kSliderFill);
        canvas.print(value, r.x + r.w, text_top(r, canvas.text().line_height(size())), size(), palette::kText, Align::Right);
    }

    // A padlock over a locked entry.
    void padlock(const Rect& r) {
        const float s = static_cast<float>(std::min(r.w, r.h));
        const Point c{static_cast<float>(r.x) + static_cast<float>(r.w) / 2, static_cast<float>(r.y) + static_cast<float>(r.h) / 2};
        canvas.ring({c.x, c.y - s * 0.12f}, s * 0.28f, std::max(1.5f, s * 0.09f), palette::kDimText);
        Point body[] = {{c.x - s * 0.36f, c.y - s * 0.08f}, {c.x + s * 0.36f, c.y - s * 0.08f},
                        {c.x + s * 0.36f, c.y + s * 0.4f}, {c.x - s * 0.36f, c.y + s * 0.4f}};
        canvas.polygon(body, palette::kDimText);
    }

    // The scene's pictures, drawn by the game: avatars, bikes, the ladder's locks;
    // a picture it has no drawing for is a plain frame, never its file's name.
    void picture(const Widget& w, const Rect& r) {
        if (w.text == "Dim") padlock(r);
        else if (is_avatar(w.text)) draw_avatar(canvas, r, w.text);
        else if (w.object && w.object->name() == "BikeImage") {
            canvas.fill(r, palette::kListBack);
            draw_bike_from_side(canvas, r, bike_look(bike_number(w.text)), nullptr);
        } else {
            canvas.fill(r, palette::kImage);
            canvas.outline(r, palette::kPanelEdge, 1);
        }
    }

    // The scene's 3D models stand in the menus as the game's drawing of a bike.
    void model(const Widget& w, const Rect& r) {
        canvas.fill(r, palette::kModel);
        draw_bike_from_side(canvas, r, bike_look(bike_number(w.text)), nullptr);
    }

    void input(const Widget& w, const Rect& r, int i) {
        bool editing = i == states.editing;
        std::string_view text = editing ? states.typed : std::string_view(w.text);
        bool placeholder = text.empty() && !editing;
        canvas.fill(r, palette::kInput);
        canvas.outline(r, i == states.focus ? palette::kFocus : (i == states.hover ? palette::kButtonHover : palette::kPanelEdge),
                       i == states.focus ? 3 : 2);
        int pad = 8;
        int inner = r.w - 2 * pad;
        int y = text_top(r, canvas.text().line_height(size()));
        int shown = canvas.text().width(placeholder ? w.placeholder : text, size());
        // Long text scrolls left so the end, where the caret is, stays in view.
        int x = r.x + pad - std::max(0, shown - inner + 4);
        Rect clip{r.x + 2, r.y + 2, r.w - 4, r.h - 4};
        canvas.clip(clip);
        canvas.print(placeholder ? std::string_view(w.placeholder) : text, x, y, size(),
                     placeholder ? palette::kPlaceholderText : palette::kInputText);
        if (editing && states.caret_on) {
            int cx = x + shown + 1;
            canvas.fill({cx, y + 2, 2, canvas.text().line_height(size()) - 4}, palette::kInputText);
        }
        canvas.unclip();
    }

    void list(const Widget& w, const Rect& r, int i) {
        int n = static_cast<int>(w.entries.size());
        bool focused = i == states.focus;
        canvas.fill(r, palette::kListBack);
        if (focused) canvas.outline(r, palette::kFocus, 3);
        else if (i == states.hover) canvas.outline(r, palette::kButtonHover, 2);
        int arrow_w = std::max(12, r.w / 12);
        int row_h = std::min(r.h, static_cast<int>(grid.cell_height()));
        int y = r.y + (row_h - canvas.text().line_height(size(), Face::Bold)) / 2;
        if (n == 0 || w.centred < 0) {
            canvas.print("(empty)", r.x + r.w / 2, y, size(), palette::kDimText, Align::Centre);
            return;
        }
        int slot = (r.w - 2 * arrow_w) / 3;
        int mid = r.x + r.w / 2;
        // An end the list does not step past shows no arrow that way; two
        // entries would name the same neighbour on both sides, so neither is named.
        const std::string *left = frontend::list_entry(w, -1), *right = frontend::list_entry(w, 1);
        if (left) canvas.print("\u25C0", r.x + arrow_w / 2, y, size(), palette::kText, Align::Centre);
        if (right) canvas.print("\u25B6", r.x + r.w - arrow_w / 2, y, size(), palette::kText, Align::Centre);
        if (left && n > 2) canvas.print(*left, mid - slot, y, size(), palette::kDimText, Align::Centre, Face::Regular, slot - 6);
        if (right && n > 2) canvas.print(*right, mid + slot, y, size(), palette::kDimText, Align::Centre, Face::Regular, slot - 6);
        Rect centre{mid - slot / 2, r.y + 2, slot, row_h - 4};
        canvas.fill(centre, palette::kButton);
        canvas.print(*frontend::list_entry(w, 0), mid, y, size(), palette::kText, Align::Centre, Face::Bold, slot - 6);
        if (r.h >= 2 * row_h) {
            char pos[32];
            std::snprintf(pos, sizeof pos, "%d / %d", w.centred + 1, n);
            canvas.print(pos, mid, r.y + row_h + (row_h - canvas.text().line_height(size())) / 2, size(), palette::kDimText,
                         Align::Centre);
        }
    }

    void widget(const Widget& w, int i) {
        Rect r = grid.to_pixels(w.rect);
        switch (w.kind) {
            case WidgetKind::Panel: panel(w, r, i); break;
            case WidgetKind::Label: label(w, r, i); break;
            case WidgetKind::Button: button(w, r, i); break;
            case WidgetKind::Slider: slider(w, r); break;
            case WidgetKind::Image: picture(w, r); break;
            case WidgetKind::Model:
                // Over a race the track and the bikes are drawn as they are: no patch for them.
                if (!states.over_race) model(w, r);
                break;
            case WidgetKind::Input: input(w, r, i); break;
            case WidgetKind::List: list(w, r, i); break;
        }
    }
};

}  // namespace

void paint_scene(Canvas& canvas, const Grid& grid, const frontend::Layout& layout, const WidgetStates& states) {
    Painter p{canvas, grid, layout, states};
    const bool showcase = std::any_of(layout.widgets.begin(), layout.widgets.end(),
                                      [](const Widget& w) { return showcase_of(w).kind != Showcase::None; });
    if (states.backdrop_bike >= 0 && !states.over_race && !showcase && !layout.widgets.empty()) {
        const Rect stage = stage_of(layout, grid, {});
        const RiderLook rider = rider_look(states.backdrop_rider);
        if (stage.h > 0) draw_bike_from_side(canvas, stage, bike_look(states.backdrop_bike), &rider);
    }
    const int n = static_cast<int>(layout.widgets.size());
    // A popup and what it holds come last, over the veil, even when the scene
    // lists controls of the screen below after it: those wait under the veil.
    int popup_end = states.popup;  // one past the popup's last widget (its contents follow it)
    if (states.popup >= 0 && states.popup < n) {
        const engine::GameObject* panel = layout.widgets[static_cast<size_t>(states.popup)].object;
        popup_end = states.popup + 1;
        while (popup_end < n && frontend::is_ancestor(panel, layout.widgets[static_cast<size_t>(popup_end)].object)) ++popup_end;
    }
    auto in_popup = [&](int i) { return i >= states.popup && i < popup_end; };
    for (int i = 0; i < n; ++i)
        if (!in_popup(i)) p.widget(layout.widgets[static_cast<size_t>(i)], i);
    if (popup_end <= states.popup) return;
    canvas.fill({0, 0, grid.width(), grid.height()}, palette::kVeil);
    for (int i = states.popup; i < popup_end; ++i) p.widget(layout.widgets[static_cast<size_t>(i)], i);
}

}  // namespace window
