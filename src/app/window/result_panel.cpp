/*
 * Paints the race's outcome as numbered lines inside a rounded box. Each line goes through one
 * local helper, which shrinks the text to its width, wraps it if spare lines remain, and pushes
 * later lines down by what it used. The lines must therefore be said from top to bottom.
 */
#include "app/window/result_panel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "app/frontend/race_strip.h"
#include "app/window/menu_style.h"
#include "app/window/palette.h"

namespace window {
namespace {

// "1. Ann  0:17.9", "4. Mara  +41.2 s est."
void row_text(const frontend::ResultRow& r, char* line, size_t room) {
    std::snprintf(line, room, "%d. %.*s  %s", r.position, static_cast<int>(r.name.size()), r.name.data(),
                  frontend::row_time(r).c_str());
}

}  // namespace

void paint_result(Canvas& canvas, const frontend::RaceResult& result, const Rect& room, int size, int least, int wraps) {
    // The spare lines count towards the height: 240 pixels with 4 wraps give 12 lines of 20.
    const int line_h = room.h / result_lines(wraps), pad = std::max(4, size / 2);
    const int x = room.x + pad, w = room.w - 2 * pad;
    rounded(canvas, room, std::max(4, size / 2), palette::kListBack);
    // Lines taken so far by lines wrapped onto the next: only a line across the room wraps, not the order's columns.
    int wrapped = 0;
    auto say = [&](std::string_view text, int at_x, int line, int width, Colour colour, Face face) {
        // Shrinking stops at two thirds of the size or at `least`, whichever is larger: size 18
        // and least 8 stop at 12.
        const int s = fitting_size(canvas, text, size, width, std::max(least, size * 2 / 3), face);
        std::array<std::string_view, 1 + kMostWraps> parts{text};
        int n = 1;
        // Wrapping is for text still too wide at that size, within the lines left: with wraps 4
        // and 1 already used, up to 4 parts. `parts` holds 1 + kMostWraps, so `wraps` must not
        // exceed kMostWraps.
        if (width == w && wraps > wrapped && canvas.text().width(text, s, face) > width)
            n = std::min(1 + wraps - wrapped, wrap(canvas, text, s, width, face, parts));
        for (int k = 0; k < n; ++k) {
            const int y = room.y + (line + wrapped + k) * line_h + (line_h - canvas.text().line_height(s, face)) / 2;
            canvas.print(parts[static_cast<size_t>(k)], at_x, y, s, colour, Align::Left, face, width);
        }
        wrapped += n - 1;
    };
    say("Finishing order", x, 0, w, palette::kDimText, Face::Bold);
    // The order in up to two columns of three.
    char line[160];
    // A phone's narrow room gives three or fewer riders the whole width.
    const int col_w = wraps > 0 && result.order.size() <= 3 ? w : w / 2;
    for (size_t i = 0; i < result.order.size() && i < 6; ++i) {
        const frontend::ResultRow& r = result.order[i];
        row_text(r, line, sizeof line);
        say(line, x + static_cast<int>(i / 3) * col_w, 1 + static_cast<int>(i % 3), col_w - pad,
            r.player ? palette::kPlayer : palette::kText, r.player ? Face::Bold : Face::Regular);
    }
    const std::string yours = result.you_finished ? terminal::race_clock(result.your_time) : std::string("--");
    std::snprintf(line, sizeof line, "Your time %s    %s", yours.c_str(), frontend::best_lap_text(result).c_str());
    say(line, x, 4, w, palette::kText, Face::Bold);
    std::snprintf(line, sizeof line, "%s    %s", frontend::balance_text(result).c_str(), frontend::margin_text(result).c_str());
    say(line, x, 5, w, palette::kFocus, Face::Bold);
    if (!result.has_next) return;
    const bool ready = !frontend::likely_to_lose(result);
    say(frontend::next_level_line(result), x, 6, w, ready ? palette::kSliderFill : palette::kWarning, Face::Regular);
    say(frontend::what_next_text(result), x, 7, w, palette::kDimText, Face::Regular);
}

}  // namespace window
