#pragma once
// A question the game asks before a step it cannot take back ("Quit the
// game?"), in a box over the middle of the window with the game dimmed behind:
// the question, and its answers as two buttons.

#include <string_view>

#include "app/window/canvas.h"

namespace window {

// In the middle of the scene's area, `width` x `height` from the window's top left.
struct QuestionButtons {
    Rect box;
    Rect yes;
    Rect no;
};
QuestionButtons question_buttons(int width, int height);

// The scene's area dimmed, the box over its middle. `hover`: the answer
// under the pointer, 1 yes, 2 no, 0 neither.
void paint_question(Canvas& canvas, std::string_view question, int hover, int width, int height);

}  // namespace window
