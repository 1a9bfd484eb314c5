#include "app/window/scene_painter.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/frontend/career_ladder.h"
#include "app/window/avatar_art.h"
#include "app/window/bike_art.h"
#include "app/window/menu_layout.h"
#include "app/window/menu_style.h"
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

// A label of several lines drawing a bike or a rider in characters, the way a
// terminal shows them ("  __o" over "(*)/ (*)"), numbered from 1 by its
// object ("Bike3", "Rider2"); a last line of words is its caption. The window
// draws the picture itself, in the label's own place.
bool art_line(std::string_view line) {
    return !line.empty() && line.find_first_not_of(" _/\\|()<>*o@`',.-=~") == std::string_view::npos;
}

Showcase drawn_in_text(const Widget& w) {
    if (w.kind != WidgetKind::Label || !w.object || w.rect.h < 2 || w.text.find('\n') == std::string::npos) return {};
    std::string_view text = w.text, caption;
    if (size_t last = text.rfind('\n'); !art_line(text.substr(last + 1))) {
        caption = text.substr(last + 1);
        text = text.substr(0, last);
    }
    for (size_t start = 0; start <= text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        if (!art_line(text.substr(start, end - start))) return {};
        start = end + 1;
    }
    const std::string& object = w.object->name();
    const size_t digits = object.find_last_not_of("0123456789") + 1;
    const int number = std::max(0, std::atoi(object.c_str() + digits) - 1);
    const bool rider = text.find("/|\\") != std::string_view::npos;
    return {rider ? Showcase::Rider : Showcase::Bike, number, caption};
}

// The free space under a screen's controls, where its showcase stands; the
// label's own place when there is too little.
bool shows(const Widget& w) { return w.kind != WidgetKind::Panel && !(w.kind == WidgetKind::Label && w.text.empty()); }

// Beside a column of controls down the screen's left (the free play's menu):
// the longest run of rows free right of them, in cells; empty when too small.
engine::LayoutRect free_side(const frontend::Layout& layout) {
    constexpr int kMiddle = frontend::kScreenWidth / 2;
    int left = 0;
    for (const Widget& w : layout.widgets)
        if (shows(w) && w.rect.y > 0 && w.rect.x < kMiddle) left = std::max(left, w.rect.x + w.rect.w);
    if (left >= kMiddle) return {};
    const int x0 = left + 2, x1 = frontend::kScreenWidth - 1;
    int best = 0, best_at = 0;
    for (int row = 1, run = 0; row < frontend::kScreenHeight; ++row) {
        const bool taken = std::any_of(layout.widgets.begin(), layout.widgets.end(), [&](const Widget& w) {
            return shows(w) && w.rect.x < x1 && w.rect.x + w.rect.w > x0 && row >= w.rect.y && row < w.rect.y + w.rect.h;
        });
        run = taken ? 0 : run + 1;
        if (run > best) best = run, best_at = row - run + 1;
    }
    return best >= 8 ? engine::LayoutRect{x0, best_at, x1 - x0, best} : engine::LayoutRect{};
}

Rect stage_of(const frontend::Layout& layout, const Grid& grid, const Rect& label) {
    int bottom = 0;
    for (const Widget& w : layout.widgets)
        if (shows(w)) bottom = std::max(bottom, grid.to_pixels(w.rect).y + grid.to_pixels(w.rect).h);
    // Stacked by blocks, the scene's cells no longer say where the window ends.
    const Rect all = grid.block_count() > 0 ? Rect{0, 0, grid.width(), grid.height()}
                                            : grid.to_pixels({0, 0, frontend::kScreenWidth, frontend::kScreenHeight});
    const int room = all.y + all.h - bottom, gap = grid.text_size();
    if (room < 5 * gap) {
        const engine::LayoutRect side = free_side(layout);
        if (side.w <= 0) return label;
        const Rect r = grid.to_pixels(side);
        const int w = std::min(r.w, r.h * 2);
        return {r.x + (r.w - w) / 2, r.y + (r.h - w / 2) / 2, w, w / 2};
    }
    const int w = std::min(all.w * 3 / 5, (room - gap) * 2);
    return {all.x + (all.w - w) / 2, bottom + gap / 2, w, room - gap};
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

    // The garage's bike on show; the bike by its name elsewhere.
    int on_show(std::string_view name) const {
        if (states.roster)
            for (int b = 0; b < states.roster->count; ++b)
                if (states.roster->bikes[static_cast<size_t>(b)].on_show) return b;
        return bike_number(name);
    }

    int size() const { return grid.text_size(); }
    int text_top(const Rect& r, int line_h) const { return r.y + (r.h - line_h) / 2; }

    // A frame that holds only a showcase (the bike or rider on show) is its stage, not a box.
    bool stage_only(int i) const {
        const Widget& p = layout.widgets[static_cast<size_t>(i)];
        bool any = false;
        for (size_t j = static_cast<size_t>(i) + 1; j < layout.widgets.size(); ++j) {
            const Widget& w = layout.widgets[j];
            if (!frontend::is_ancestor(p.object, w.object)) break;
            if (w.kind == WidgetKind::Label && w.text.empty()) continue;
            if (showcase_of(w).kind == Showcase::None) return false;
            any = true;
        }
        return any;
    }

    void panel(const Widget& w, Rect r, int i) {
        if (i != states.popup && stage_only(i)) return;
        if (states.over_race) {
            // Round what it holds, half a cell out, inside its own place.
            engine::LayoutRect held = content_rect(layout, i);
            if (held.w <= 0) return;
            Rect c = grid.to_pixels(held);
            int dx = static_cast<int>(grid.cell_width() / 2), dy = static_cast<int>(grid.cell_height() / 3);
            Rect out{c.x - dx, c.y - dy, c.w + 2 * dx, c.h + 2 * dy};
            r = intersection(out, r);
        }
        if (i == states.popup) {
            // A little room round what it holds, beyond its own cells.
            const int pad = std::max(6, size() * 3 / 5);
            popup_frame(canvas, {r.x - pad, r.y - pad / 2, r.w + 2 * pad, r.h + pad});
        } else {
            canvas.fill(r, states.over_race ? palette::kPanelOverRace : palette::kPanel);
            canvas.outline(r, palette::kPanelEdge, 2);
        }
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
        // On a phone with no room for a stage, the name stands alone rather than over a picture a line high.
        const bool staged = !grid.type().phone() || stage.h > r.h;
        if (staged && s.kind == Showcase::Bike) {
            const RiderLook rider = rider_look(0);
            draw_bike_from_side(canvas, stage, bike_look(s.number), stage.h > r.h ? &rider : nullptr);
        } else if (staged) {
            draw_rider_standing(canvas, stage, rider_look(s.number));
        }
        int y = text_top(r, canvas.text().line_height(grid.heading_size(), Face::Bold));
        canvas.print(s.name, r.x + r.w / 2, y, grid.heading_size(), palette::kText, Align::Centre, Face::Bold, r.w);
    }

    bool in_header(const Widget& w, int i) const {
        return w.rect.y < states.header_rows && !(i >= states.popup && i < popup_end(layout, states.popup));
    }

    // A picture under the header's line that starts within a label's columns is that label's icon.
    int header_icon(const Widget& label) const {
        if (states.header_rows < 2) return -1;
        for (int j = 0; j < static_cast<int>(layout.widgets.size()); ++j) {
            const Widget& w = layout.widgets[static_cast<size_t>(j)];
            if (w.kind == WidgetKind::Image && w.rect.y == 1 && w.rect.x >= label.rect.x &&
                w.rect.x < label.rect.x + label.rect.w)
                return j;
        }
        return -1;
    }

    // The band's labels: the screen's title large at the left, the rest in the band's middle line.
    void header_label(const Widget& w, const Rect& r) {
        // A band of several lines (a narrow window's) centres each label on its own.
        const Rect& band = grid.block_count() > 0 ? r : states.header;
        const bool title = &w == first_header_label();
        const TypeScale& type = grid.type();
        int x = r.x;
        if (int icon = header_icon(w); icon >= 0) {
            const int side = band.h * 3 / 5;
            draw_avatar(canvas, {x, band.y + (band.h - side) / 2, side, side}, layout.widgets[static_cast<size_t>(icon)].text);
            x += side + type.body / 2;
        }
        const int wanted = title ? type.title : type.heading;
        const Face face = title ? Face::Bold : Face::Regular;
        const int size = fitting_size(canvas, w.text, wanted, r.x + r.w - x, type.caption, face);
        const int y = band.y + (band.h - canvas.text().line_height(size, face)) / 2;
        // A title the scene centres on the screen stays centred.
        const bool centred = 2 * w.rect.x + w.rect.w == frontend::kScreenWidth;
        canvas.print(w.text, centred ? r.x + r.w / 2 : x, y, size, title ? palette::kFocus : palette::kText,
                     centred ? Align::Centre : Align::Left, face, r.x + r.w - x);
    }

    // The screen's title: the first label on its first line.
    const Widget* first_header_label() const {
        for (const Widget& w : layout.widgets)
            if (w.kind == WidgetKind::Label && w.rect.y == 0 && w.rect.h == 1 && !w.text.empty()) return &w;
        return nullptr;
    }

    // A label's text may run on into the free cells to its right, up to the
    // next thing on its rows or the edge of the panel it is in: its place as drawn.
    Rect label_room(const Widget& w, int i) const {
        int right = frontend::kScreenWidth;
        for (int j = i - 1; j >= 0; --j) {
            const Widget& p = layout.widgets[static_cast<size_t>(j)];
            if (p.kind == WidgetKind::Panel && frontend::is_ancestor(p.object, w.object)) {
                right = p.rect.x + p.rect.w - 1;
                break;
            }
        }
        const int end = w.rect.x + w.rect.w;
        for (const Widget& o : layout.widgets) {
            if (&o == &w || o.kind == WidgetKind::Panel || (o.kind == WidgetKind::Label && o.text.empty())) continue;
            const bool same_rows = o.rect.y < w.rect.y + w.rect.h && w.rect.y < o.rect.y + o.rect.h;
            if (same_rows && o.rect.x >= end) right = std::min(right, o.rect.x - 1);
        }
        return grid.to_pixels({w.rect.x, w.rect.y, std::max(w.rect.w, right - w.rect.x), w.rect.h});
    }

    // A picture the scene writes in characters, drawn in its own place with its caption under it.
    void art(const Showcase& s, const Rect& r) {
        const int caption_h = s.name.empty() ? 0 : canvas.text().line_height(size());
        const Rect picture{r.x, r.y, r.w, r.h - caption_h};
        if (s.kind == Showcase::Bike) draw_bike_from_side(canvas, picture, bike_look(s.number), nullptr);
        else draw_rider_standing(canvas, picture, rider_look(s.number));
        if (caption_h > 0)
            canvas.print(s.name, r.x + r.w / 2, r.y + r.h - caption_h, size(), palette::kText, Align::Centre, Face::Regular, r.w);
    }

    void label(const Widget& w, const Rect& own, int i) {
        if (in_card(w)) return;
        if (Showcase s = drawn_in_text(w); s.kind != Showcase::None) {
            art(s, own);
            return;
        }
        Rect r = own;
        if (Showcase s = showcase_of(w); s.kind != Showcase::None) {
            showcase(s, r);
            return;
        }
        if (in_header(w, i)) {
            header_label(w, r);
            return;
        }
        if (panel_title(w, i)) {
            const int size = fitting_size(canvas, w.text, grid.heading_size(), r.w, grid.type().caption, Face::Bold);
            int y = text_top(r, canvas.text().line_height(size, Face::Bold));
            canvas.print(w.text, r.x + r.w / 2, y, size, palette::kText, Align::Centre, Face::Bold, r.w);
            return;
        }
        int line_h = r.h / std::max(1, w.rect.h);
        bool full_width = w.rect.x == 0 && w.rect.w == frontend::kScreenWidth;
        if (!full_width) r = label_room(w, i);
        if (w.rect.h == 1 && grid.type().phone() && wrapped(w.text, r, full_width)) return;
        size_t start = 0;
        for (int line = 0; line < w.rect.h && start <= w.text.size(); ++line) {
            size_t end = w.text.find('\n', start);
            std::string_view row = std::string_view(w.text).substr(start, end == std::string::npos ? std::string::npos : end - start);
            Rect row_r{r.x, r.y + line * line_h, r.w, line_h};
            const int fit = fitting_size(canvas, row, size(), r.w, grid.type().caption);
            int y = text_top(row_r, canvas.text().line_height(fit));
            if (full_width) canvas.print(row, r.x + r.w / 2, y, fit, palette::kText, Align::Centre, Face::Regular, r.w);
            else canvas.print(row, r.x, y, fit, palette::kText, Align::Left, Face::Regular, r.w);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }

    // On a phone, a line of text too long for its place, where the place is tall
    // enough for more lines of it, goes on over as many as it needs.
    bool wrapped(std::string_view text, const Rect& r, bool centred) {
        const int line = canvas.text().line_height(size());
        if (text.find('\n') != std::string_view::npos || r.h < 2 * line || canvas.text().width(text, size()) <= r.w) return false;
        std::array<std::string_view, 6> lines;
        const int n = std::min(static_cast<int>(lines.size()), wrap(canvas, text, size(), r.w, Face::Regular, lines));
        int y = r.y + (r.h - n * line) / 2;
        for (int k = 0; k < n; ++k, y += line) {
            if (centred) canvas.print(lines[static_cast<size_t>(k)], r.x + r.w / 2, y, size(), palette::kText, Align::Centre, Face::Regular, r.w);
            else canvas.print(lines[static_cast<size_t>(k)], r.x, y, size(), palette::kText, Align::Left, Face::Regular, r.w);
        }
        return true;
    }

    // A label in the rows a roster card takes under its button: the card says it its own way.
    bool in_card(const Widget& w) const {
        if (!states.roster || w.kind != WidgetKind::Label) return false;
        for (const Widget& b : layout.widgets)
            if (card_bike(b, *states.roster) >= 0 && w.rect.y > b.rect.y && w.rect.y <= b.rect.y + kCardRows &&
                w.rect.x >= b.rect.x && w.rect.x < b.rect.x + b.rect.w)
                return true;
        return false;
    }

    void button(const Widget& w, const Rect& r, int i) {
        if (const int bike = states.roster ? card_bike(w, *states.roster) : -1; bike >= 0)
            draw_card(canvas, r, grid.to_pixels({w.rect.x, w.rect.y + 1, w.rect.w, kCardRows}), bike,
                      states.roster->bikes[static_cast<size_t>(bike)], size(), grid.type().least);
        const ButtonLook look = !w.usable ? ButtonLook::Off
                                : i == states.pressed ? ButtonLook::Pressed
                                : i == states.hover ? ButtonLook::Hover
                                                    : ButtonLook::Plain;
        if (is_avatar(w.text)) {
            // An avatar's choice shows the avatar beside its name.
            const int side = r.h * 2 / 3, left = r.x + r.h / 4;
            menu_button(canvas, {r.x + side / 2, r.y, r.w - side / 2, r.h}, w.text, size(), look, i == states.focus);
            draw_avatar(canvas, {left, r.y + (r.h - side) / 2, side, side}, w.text);
            return;
        }
        if (!names_a_picture(w.text)) {
            menu_button(canvas, r, w.text, size(), look, i == states.focus);
            return;
        }
        // A choice of picture shows the picture, not its file's name.
        menu_button(canvas, r, {}, size(), look, i == states.focus);
        const int side = r.h * 3 / 4;
        draw_avatar(canvas, {r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side}, w.text);
    }

    // A caption that is the name of one of the screen's pictures but for its number ("Pic 3" beside "Pic 1").
    bool names_a_picture(std::string_view caption) const {
        auto stem = [](std::string_view name) { return name.substr(0, name.find_last_not_of("0123456789 ") + 1); };
        if (stem(caption).size() == caption.size()) return false;
        for (const Widget& p : layout.widgets)
            if (p.kind == WidgetKind::Image && p.text.size() > stem(p.text).size() && stem(p.text) == stem(caption)) return true;
        return false;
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

    // A tick over a level won.
    void tick(const Rect& r) {
        const float s = static_cast<float>(std::min(r.w, r.h)), x = static_cast<float>(r.x) + (static_cast<float>(r.w) - s) / 2,
                    y = static_cast<float>(r.y) + (static_cast<float>(r.h) - s) / 2;
        const Point mark[] = {{x + s * 0.15f, y + s * 0.55f}, {x + s * 0.4f, y + s * 0.8f}, {x + s * 0.85f, y + s * 0.25f}};
        canvas.band(mark, std::max(1.5f, s * 0.14f), palette::kSliderFill, false);
    }

    // An arrow on the level to race next.
    void arrow(const Rect& r) {
        const float s = static_cast<float>(std::min(r.w, r.h)), x = static_cast<float>(r.x) + (static_cast<float>(r.w) - s) / 2,
                    y = static_cast<float>(r.y) + (static_cast<float>(r.h) - s) / 2;
        const Point head[] = {{x + s * 0.25f, y + s * 0.15f}, {x + s * 0.85f, y + s * 0.5f}, {x + s * 0.25f, y + s * 0.85f}};
        canvas.polygon(head, palette::kFocus);
    }

    // The scene's pictures, drawn by the game: avatars, bikes, the ladder's
    // locks, ticks and arrows; never a box with its file's name, and nothing
    // where no picture is chosen yet.
    void picture(const Widget& w, const Rect& r, int i) {
        if (in_header(w, i)) return;  // drawn as its label's icon
        if (w.text == "Dim") padlock(r);
        else if (w.text == frontend::kCardWon) tick(r);
        else if (w.text == frontend::kCardNext) arrow(r);
        else if (is_avatar(w.text)) draw_avatar(canvas, r, w.text);
        else if (w.object && w.object->name() == "BikeImage") {
            canvas.fill(r, palette::kListBack);
            draw_bike_from_side(canvas, r, bike_look(on_show(w.text)), nullptr);
        } else if (!w.text.empty()) {
            // A picture of the player the game has no drawing for: a rider's helmet in the avatar's frame.
            const int side = std::min(r.w, r.h);
            draw_avatar(canvas, {r.x, r.y + (r.h - side) / 2, side, side}, w.text);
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
        // A row of the list is as tall as the first row of its place.
        int row_h = grid.to_pixels({w.rect.x, w.rect.y, w.rect.w, 1}).h;
        const int radius = std::max(4, row_h / 4), ring = focused ? 3 : i == states.hover ? 2 : 0;
        if (ring > 0) rounded(canvas, r, radius, focused ? palette::kFocus : palette::kButtonHover);
        rounded(canvas, {r.x + ring, r.y + ring, r.w - 2 * ring, r.h - 2 * ring}, radius - 1, palette::kListBack);
        int arrow_w = std::max(12, r.w / 12);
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
        const int inset = std::max(3, row_h / 8);
        rounded(canvas, {mid - slot / 2, r.y + inset, slot, row_h - 2 * inset}, radius, palette::kButton);
        canvas.print(*frontend::list_entry(w, 0), mid, y, size(), palette::kText, Align::Centre, Face::Bold, slot - 6);
        if (r.h >= 2 * row_h) {
            char pos[32];
            std::snprintf(pos, sizeof pos, "%d / %d", w.centred + 1, n);
            canvas.print(pos, mid, r.y + row_h + (row_h - canvas.text().line_height(size())) / 2, size(), palette::kDimText,
                         Align::Centre);
        }
    }

    void widget(const Widget& w, int i) {
        if (i != states.retold) return draw(w, i);
        Widget told = w;
        told.text = states.retold_text;
        draw(told, i);
    }

    void draw(const Widget& w, int i) {
        Rect r = grid.to_pixels(w.rect);
        switch (w.kind) {
            case WidgetKind::Panel: panel(w, r, i); break;
            case WidgetKind::Label: label(w, r, i); break;
            case WidgetKind::Button: button(w, r, i); break;
            case WidgetKind::Slider: slider(w, r); break;
            case WidgetKind::Image: picture(w, r, i); break;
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
    if (states.header.h > 0) {
        canvas.fill(states.header, palette::kHeader);
        canvas.fill({states.header.x, states.header.y + states.header.h - 2, states.header.w, 2}, palette::kHeaderEdge);
    }
    if (states.riders) draw_rider_cards(canvas, grid, *states.riders);
    const int n = static_cast<int>(layout.widgets.size());
    // A popup and what it holds come last, over the veil, even when the scene
    // lists controls of the screen below after it: those wait under the veil.
    const int end = popup_end(layout, states.popup);  // one past the popup's last widget (its contents follow it)
    auto in_popup = [&](int i) { return i >= states.popup && i < end; };
    for (int i = 0; i < n; ++i)
        if (!in_popup(i)) p.widget(layout.widgets[static_cast<size_t>(i)], i);
    if (end <= states.popup) return;
    canvas.fill({0, 0, grid.width(), grid.height()}, palette::kVeil);
    for (int i = states.popup; i < end; ++i) p.widget(layout.widgets[static_cast<size_t>(i)], i);
}

}  // namespace window
