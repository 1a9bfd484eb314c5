#pragma once
// One whole frame of the window: the race underneath when there is one, the
// scene's widgets, the banners on screen, a full-screen ad over everything,
// and the notice and help lines at the bottom.

#include <cstdint>

#include "app/frontend/focus.h"
#include "app/frontend/player_session.h"
#include "app/frontend/widget_layout.h"
#include "app/window/canvas.h"
#include "app/window/grid.h"
#include "app/window/menu_layout.h"
#include "app/window/race_painter.h"
#include "platform/engine/events.h"

namespace engine {
class World;
}

namespace window {


// Where a frame of `shown` on a `width` x `height` window puts the scene's
// cells (and the menu's header band), as paint does.
MenuLayout frame_layout(const frontend::Shown& shown, int width, int height);

class FramePainter {
public:
    explicit FramePainter(Canvas& canvas) : canvas_(canvas), grid_(1, 1, frontend::kScreenWidth, frontend::kScreenHeight) {}

    // `ms` is the window's clock (the caret blinks by it); `console` leaves out
    // the keys' help; `question_hover` is the answer under the pointer (1 yes, 2 no).
    void paint(const frontend::PlayerSession& session, bool console, uint64_t ms, int question_hover = 0);
    // Where the scene's cells are on the window now.
    const Grid& grid() const { return grid_; }
    RacePainter& race() { return race_; }
    // On a touch screen: a ridden race shows its riding areas, and the help line speaks of fingers.
    void set_touch(bool touch) { touch_ = touch; }

private:
    void bottom_line(const frontend::Shown& shown, bool console, const Rect& area);
    void follow_intro(const engine::World& world, const racekit::RaceView& race);
    void follow_refusals(const frontend::Shown& shown, const engine::World& world);

    Canvas& canvas_;
    Grid grid_;
    bool touch_ = false;
    RacePainter race_;
    int shot_ = -1;           // the race intro's camera shot on now; -1 outside the intro
    double shot_began_ = 0;   // game seconds when it began
    // A purchase refused for want of coins: the popup it brought up says how many.
    engine::EventCursor events_;
    bool events_read_ = false;
    bool refused_ = false;                   // since the last frame drawn
    const engine::GameObject* short_popup_ = nullptr;
    std::string short_text_;
};

}  // namespace window
