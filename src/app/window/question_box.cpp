#include "app/window/question_box.h"

#include <algorithm>

#include "app/window/palette.h"

namespace window {

QuestionButtons question_buttons(int width, int height) {
    int bw = std::max(480, width * 2 / 5), bh = std::max(160, height / 4);
    Rect box{(width - bw) / 2, (height - bh) / 2, bw, bh};
    int w = bw / 3, h = std::max(32, bh / 5);
    int y = box.y + bh - h - bh / 6;
    return {box, {box.x + bw / 2 - w - bw / 24, y, w, h}, {box.x + bw / 2 + bw / 24, y, w, h}};
}

void paint_question(Canvas& canvas, std::string_view question, int hover, int width, int height) {
    canvas.fill({0, 0, width, height}, palette::kVeil);
    QuestionButtons b = question_buttons(width, height);
    canvas.fill(b.box, palette::kPanelOverRace);
    canvas.outline(b.box, palette::kFocus, 2);
    int size = std::max(14, b.box.h / 7);
    canvas.print(question, b.box.x + b.box.w / 2, b.box.y + b.box.h / 5, size, palette::kText, Align::Centre, Face::Bold,
                 b.box.w - 24);
    const struct {
        const Rect& rect;
        const char* label;
        bool hovered;
    } answers[] = {{b.yes, "Yes   Y", hover == 1}, {b.no, "No   N", hover == 2}};
    int label = std::max(12, b.yes.h / 2);
    for (const auto& a : answers) {
        canvas.fill(a.rect, a.hovered ? palette::kButtonHover : palette::kButton);
        canvas.print(a.label, a.rect.x + a.rect.w / 2, a.rect.y + (a.rect.h - canvas.text().line_height(label, Face::Bold)) / 2,
                     label, palette::kText, Align::Centre, Face::Bold);
    }
}

}  // namespace window
