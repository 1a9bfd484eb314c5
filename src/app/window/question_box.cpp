/*
 * Works out where the yes/no box and its buttons go, and paints them. The places depend on the
 * window's size alone and nothing is stored, so the pointer code finds the painted buttons by
 * asking with the same width and height.
 */
#include "app/window/question_box.h"

#include <algorithm>
#include <array>

#include "app/window/menu_layout.h"
#include "app/window/menu_style.h"
#include "app/window/palette.h"

namespace window {

QuestionButtons question_buttons(int width, int height) {
    // At 1280 by 720 the box is 640 by 240; at 360 wide the nine-tenths limit wins over 480 and
    // gives 324.
    const int bw = std::min(width - width / 10, std::max(480, width / 2)), bh = std::max(180, height / 3);
    Rect box{(width - bw) / 2, (height - bh) / 2, bw, bh};
    int w = bw / 3, h = std::max(36, bh / 5);
    int y = box.y + bh - h - bh / 8;
    // Mirrored about the box's middle: at 1280 wide, yes spans 401 to 614 and no starts at 666.
    return {box, {box.x + bw / 2 - w - bw / 24, y, w, h}, {box.x + bw / 2 + bw / 24, y, w, h}};
}

void paint_question(Canvas& canvas, std::string_view question, int hover, int width, int height) {
    // Laid first, or it would dim the box as well.
    canvas.fill({0, 0, width, height}, palette::kVeil);
    const QuestionButtons b = question_buttons(width, height);
    popup_frame(canvas, b.box);
    // The question in as many lines as it needs, over the answers.
    const TypeScale type = type_scale(width, height);
    const int pad = type.body, inner = b.box.w - 2 * pad;
    std::array<std::string_view, 3> lines{};
    int size = type.heading, n = 0;
    // Wrapping again at each size keeps the lines matched to the size they are printed in.
    while ((n = wrap(canvas, question, size, inner, Face::Bold, lines)) > static_cast<int>(lines.size()) && size > type.caption)
        --size;
    const int line_h = canvas.text().line_height(size, Face::Bold);
    // Even at the caption size the count can pass three, the most the array holds.
    const int shown = std::min(n, static_cast<int>(lines.size()));
    int y = b.box.y + (b.yes.y - b.box.y - shown * line_h) / 2;
    for (int i = 0; i < shown; ++i, y += line_h)
        canvas.print(lines[static_cast<size_t>(i)], b.box.x + b.box.w / 2, y, size, palette::kText, Align::Centre, Face::Bold,
                     inner);
    menu_button(canvas, b.yes, "Yes   Y", type.body, hover == 1 ? ButtonLook::Hover : ButtonLook::Plain, false);
    menu_button(canvas, b.no, "No   N", type.body, hover == 2 ? ButtonLook::Hover : ButtonLook::Plain, false);
}

}  // namespace window
