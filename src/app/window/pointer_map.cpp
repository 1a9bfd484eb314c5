/*
 * Turns presses, moves and releases in window pixels into session intents or scene cells. A press
 * is offered to what lies on top first: the question, the ad, the strip below the grid, a banner,
 * and only then the scene. A press that reaches the scene fixes the grid block which later moves
 * and the release are measured in.
 */
#include "app/window/pointer_map.h"

#include <algorithm>

#include "app/window/ad_painter.h"
#include "app/window/question_box.h"
#include "platform/adsdk/banners.h"
#include "platform/engine/world.h"

namespace window {

using frontend::Intent;
using frontend::Question;

void PointerMap::down(int x, int y, const Grid& grid, frontend::PlayerSession& session) {
    const frontend::Situation s = session.situation();
    // A press that misses both buttons ends here too, so nothing behind the question reacts.
    if (s.asking != Question::None) {
        QuestionButtons b = question_buttons(grid.width(), grid.height());
        if (b.yes.contains(x, y)) session.act(Intent::Yes);
        else if (b.no.contains(x, y)) session.act(Intent::No);
        return;
    }
    if (s.ad_open) {
        AdButtons b = ad_buttons(grid.width(), grid.height());
        if (b.close.contains(x, y)) session.act(Intent::CloseAd);
        else if (b.collect.contains(x, y)) session.act(Intent::CollectAd);
        return;
    }
    if (y >= grid.height()) {
        // A click on the line below the scene puts the store's notice away.
        session.act(Intent::DismissNotice);
        return;
    }
    // A banner covers what is under it, as on a phone.
    if (place_banners(adsdk::banners_on_screen(session.world()), {0, 0, grid.width(), grid.height()}).contains(x, y)) return;
    // Stacked lines can differ in pixels per column, so a drag straying onto the next line would
    // jump to other cells without this.
    held_block_ = grid.block_at(x, y);
    const CellPoint p = grid.to_point(x, y);
    session.pointer_down(p.x, p.y);
}

CellPoint PointerMap::at(int x, int y, const Grid& grid) const {
    // The grid is handed in anew on each call and may have fewer blocks than at the press; then
    // the pixel is mapped afresh.
    return held_block_ >= 0 && held_block_ < grid.block_count() ? grid.to_point_in(held_block_, x, y) : grid.to_point(x, y);
}

void PointerMap::move(int x, int y, const Grid& grid, frontend::PlayerSession& session) {
    if (session.situation().asking != Question::None) {
        QuestionButtons b = question_buttons(grid.width(), grid.height());
        question_hover_ = b.yes.contains(x, y) ? 1 : b.no.contains(x, y) ? 2 : 0;
        return;
    }
    // Otherwise the last question's highlight would outlive it.
    question_hover_ = 0;
    const CellPoint p = at(x, y, grid);
    session.pointer_move(p.x, p.y);
}

void PointerMap::up(int x, int y, const Grid& grid, frontend::PlayerSession& session) {
    // Mapped before the block is let go, so the release lands in the same cells as the drag.
    const CellPoint p = at(x, y, grid);
    held_block_ = -1;
    session.pointer_up(p.x, p.y);
}

}  // namespace window
