/*
 * Decides call by call whether a frame is due, comparing what the session shows with copies kept
 * from the last frame drawn.
 */
#include "app/window/redraw_watch.h"

#include "app/frontend/player_session.h"

namespace window {

bool RedrawWatch::due(const frontend::PlayerSession& session, bool input, uint64_t ms) {
    const frontend::Shown shown = session.shown();
    const bool moving = shown.race || shown.ad || shown.question != frontend::Question::None;
    // With no layout this is false, so such a call draws and the old layout copy stays.
    const bool same = shown.layout && *shown.layout == layout_ && shown.message == message_ && shown.notice == notice_;
    if (drawn_ && !input && !moving && same && ms - drawn_at_ < kAtLeastEveryMs) return false;
    if (shown.layout && *shown.layout != layout_) layout_ = *shown.layout;
    if (shown.message != message_) message_ = shown.message;
    if (shown.notice != notice_) notice_ = shown.notice;
    drawn_ = true;
    drawn_at_ = ms;
    return true;
}

}  // namespace window
