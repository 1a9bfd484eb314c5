#pragma once
// The pointer (the mouse, a finger) on the window's pixels as the player
// session's intents: pixels become cells of the scene's grid, a press on the
// question box or a full-screen ad becomes its answer, a banner covers what
// is under it. The same for every device that points.

#include "app/frontend/player_session.h"
#include "app/window/grid.h"

namespace window {

class PointerMap {
public:
    // `grid` maps the pixels to the scene's cells now.
    void down(int x, int y, const Grid& grid, frontend::PlayerSession& session);
    void move(int x, int y, const Grid& grid, frontend::PlayerSession& session);
    void up(int x, int y, const Grid& grid, frontend::PlayerSession& session);
    // The answer under the pointer while a question is up: 1 yes, 2 no, 0 neither.
    int question_hover() const { return question_hover_; }

private:
    // Where the pointer is, as cells: of the block it went down in while it is down (a drag
    // carries on past it), else of what is under it.
    CellPoint at(int x, int y, const Grid& grid) const;

    int question_hover_ = 0;
    int held_block_ = -1;
};

}  // namespace window
