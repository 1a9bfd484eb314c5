#pragma once
// What the race came to, inside the scene's result panel, won or lost alike:
// the finishing order with times and gaps, the player's time and best lap,
// the coins won and the balance, and what the next try needs of the bike.

#include "app/frontend/race_result.h"
#include "app/window/canvas.h"

namespace window {

// The lines the facts take: the room to keep for them in the panel is this many lines of text.
inline constexpr int kResultLines = 8;
// With `wraps` lines more kept in the room (a phone's), a line too long for the
// room goes on over the next rather than shrink past `least`.
inline constexpr int kMostWraps = 4;
// The lines of text the room is kept for.
inline int result_lines(int wraps) { return kResultLines + wraps; }

void paint_result(Canvas& canvas, const frontend::RaceResult& result, const Rect& room, int text_size, int least = 8,
                  int wraps = 0);

}  // namespace window
