/*
 * Paints popup frames and buttons from flat rounded shapes, and measures text so that it fits
 * them. Depth comes from paint order alone: each shape covers part of the one before, leaving a
 * shadow, rim or lip showing. A button shrinks its caption through the same size search that
 * callers can use directly, while wrapping keeps the size and breaks the text into lines instead.
 * Nothing is kept between calls.
 */
#include "app/window/menu_style.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/window/palette.h"

namespace window {

// Joins four quarter arcs into one polygon; the straight sides are the lines from one arc's last
// point to the next one's first. The radius is held to half the shorter side, so a 40x10 box asked
// for 8 gets 5.
void rounded(Canvas& canvas, const Rect& r, int radius, Colour c) {
    if (r.w <= 0 || r.h <= 0) return;
    const float rad = static_cast<float>(std::clamp(radius, 0, std::min(r.w, r.h) / 2));
    constexpr int kSteps = 5;  // points on each corner's arc
    std::array<Point, 4 * kSteps> p;
    const float x0 = static_cast<float>(r.x) + rad, x1 = static_cast<float>(r.x + r.w) - rad;
    const float y0 = static_cast<float>(r.y) + rad, y1 = static_cast<float>(r.y + r.h) - rad;
    const Point centres[] = {{x1, y1}, {x0, y1}, {x0, y0}, {x1, y0}};  // clockwise on screen from the lower right
    constexpr float kQuarter = 1.5707964f;
    for (int corner = 0; corner < 4; ++corner)
        for (int k = 0; k < kSteps; ++k) {
            // Dividing by kSteps - 1 puts a point on both ends of each arc: corner 0 runs from 0
            // to 90 degrees, which is right to down since y grows downwards.
            const float a = kQuarter * (static_cast<float>(corner) + static_cast<float>(k) / (kSteps - 1));
            p[static_cast<size_t>(corner * kSteps + k)] = {centres[corner].x + rad * std::cos(a),
                                                           centres[corner].y + rad * std::sin(a)};
        }
    canvas.polygon(p, c);
}

void popup_frame(Canvas& canvas, const Rect& r) {
    const int radius = std::max(6, std::min(r.w, r.h) / 16), drop = std::max(3, r.h / 40);
    // Shadow first, then the edge, then the panel 2 pixels in, which leaves the edge as a rim.
    rounded(canvas, {r.x + drop, r.y + drop * 2, r.w, r.h}, radius, palette::kShadow);
    rounded(canvas, r, radius, palette::kPanelEdge);
    rounded(canvas, {r.x + 2, r.y + 2, r.w - 4, r.h - 4}, radius - 1, palette::kPanel);
}

void menu_button(Canvas& canvas, const Rect& r, std::string_view caption, int size, ButtonLook look, bool focused) {
    // Hides window::Face inside this function, hence the full name for the font below.
    struct Face {
        Colour face, lip, text;
    };
    // Indexed by the value of `look`, so the rows must keep the order of ButtonLook.
    static constexpr Face kFaces[] = {
        {palette::kButton, palette::kButtonLip, palette::kText},
        {palette::kButtonHover, palette::kButtonLip, palette::kText},
        {palette::kButtonPressed, palette::kButtonPressed, palette::kText},
        {palette::kButtonOff, palette::kButtonOffLip, palette::kOffText},
    };
    const Face& f = kFaces[static_cast<int>(look)];
    // A little room round the button, so a column of them does not run together.
    const int gap = std::max(2, r.h / 8);
    Rect body{r.x + gap / 2, r.y + gap, r.w - gap, r.h - 2 * gap};
    if (body.w <= 0 || body.h <= 0) return;
    const int radius = std::max(3, body.h / 4), lip = std::max(2, body.h / 10);
    if (focused) {
        const int ring = std::max(2, body.h / 14);
        rounded(canvas, {body.x - ring - 1, body.y - ring - 1, body.w + 2 * ring + 2, body.h + 2 * ring + 2}, radius + ring,
                palette::kFocus);
    }
    // Moved only after the focus ring is drawn, so the ring stays put while the button sinks.
    if (look == ButtonLook::Pressed) body.y += lip / 2;
    rounded(canvas, body, radius, f.lip);
    // Shorter by the lip, so a strip of the lip's colour shows underneath.
    rounded(canvas, {body.x, body.y, body.w, body.h - lip}, radius, f.face);
    const int inner = body.w - 2 * radius;
    const int s = fitting_size(canvas, caption, size, inner, std::max(8, size * 2 / 3), window::Face::Bold);
    const int y = body.y + (body.h - lip - canvas.text().line_height(s, window::Face::Bold)) / 2;
    canvas.print(caption, body.x + body.w / 2, y, s, f.text, Align::Centre, window::Face::Bold, inner);
}

// Returns how many lines the text needs, which can exceed `lines.size()`; those beyond it are
// counted but not stored. The stored lines are views into `text`, so its characters must outlive
// them.
int wrap(Canvas& canvas, std::string_view text, int size, int width, Face face, std::span<std::string_view> lines) {
    int n = 0;
    while (!text.empty()) {
        // The longest run of whole words that fits; a word wider than the line stands alone.
        size_t end = text.size();
        while (end > 0 && canvas.text().width(text.substr(0, end), size, face) > width) {
            // Drops one word at a time: "Tap to ride" with room for six even characters is cut at
            // index 6, giving "Tap to", then "ride".
            const size_t space = text.rfind(' ', end - 1);
            if (space == std::string_view::npos || space == 0) break;
            end = space;
        }
        if (static_cast<size_t>(n) < lines.size()) lines[static_cast<size_t>(n)] = text.substr(0, end);
        ++n;
        text = text.substr(std::min(text.size(), end));
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return n;
}

// Text 120 pixels wide at size 16, with 90 to fill, starts from 16 * 90 / 120 = 12. The search
// stops at `least`, so the text may still be too wide at the size returned.
int fitting_size(Canvas& canvas, std::string_view text, int size, int width, int least, Face face) {
    if (text.empty() || width <= 0) return size;
    const int w = canvas.text().width(text, size, face);
    if (w <= width) return size;
    // Text widths grow about in step with the size: one guess, then down until it fits.
    int s = std::max(least, size * width / std::max(1, w));
    while (s > least && canvas.text().width(text, s, face) > width) --s;
    return s;
}

}  // namespace window
