#pragma once
// What the race came to, inside the scene's result panel, won or lost alike:
// the finishing order with times and gaps, the player's time and best lap,
// the coins won and the balance, and what the next try needs of the bike.

#include "app/frontend/race_result.h"
#include "app/window/canvas.h"

namespace window {

// The lines the facts take: the room to keep for them in the panel is this many lines of text.
inline constexpr int kResultLines = 8;
// `wrapping` (a narrow phone's), a line too long for the room goes on over the
// next rather than shrink; room for this many more is kept then.
inline constexpr int kResultWraps = 2;
int result_lines(bool wrapping);

// No text is smaller than `least`.
void paint_result(Canvas& canvas, const frontend::RaceResult& result, const Rect& room, int text_size, int least = 8,
                  bool wrapping = false);

}  // namespace window
