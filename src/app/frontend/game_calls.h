#pragma once
// Game code run for the player the way a touch runs it (a button press, a
// drag, typing), as every front end runs it: a fault inside is logged and the
// call abandoned, what was destroyed meanwhile goes, the store commits, and
// what the press did becomes a line for the player ("Bought Street 250"). The
// links the game opens and the store's notices reach the player here too.
//
//   calls.run([&] { button->click(); }, button);
//   calls.tick();              // once a frame, after the frame ran
//   draw(calls.line(), calls.store_notice());

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "app/frontend/feedback.h"
#include "platform/engine/events.h"

namespace engine { class World; class Button; }

namespace frontend {

class GameCalls {
public:
    // `who` opens the log line of a fault ("terminal: ...").
    GameCalls(engine::World& world, std::string who);

    // `pressed`: the button pressed, for what the line says it cost.
    template <class F>
    void run(F&& f, const engine::Button* pressed = nullptr) {
        begin(pressed);
        try {
            f();
        } catch (const std::exception& e) {
            fault(e.what());
        }
        finish();
    }

    // Shows a line to the player for a few seconds.
    void say(std::string line);
    // The player moved on (the focus, a list): a refusal's line goes, being
    // about the press before; any other line keeps its time.
    void moved_on();
    // Once a frame: the links the game opened are said; a line whose time is up goes.
    void tick();
    // What just happened; empty when nothing is being said.
    const std::string& line() const { return line_; }
    // The store's latest notice (cannot save, file moved aside) until the
    // player puts it away; empty when there is none.
    std::string_view store_notice() const;
    void dismiss_notice();
    // The line or the notice changed since the last call.
    bool take_changed();

private:
    void begin(const engine::Button* pressed);
    void fault(const char* what);
    void finish();
    void hear_frames();
    void hear_notices();

    engine::World& world_;
    std::string who_;
    Feedback feedback_;
    std::string line_;
    int64_t line_until_ = 0;  // the frame the line goes at
    bool refusal_ = false;    // the line says why a press was refused
    engine::EventCursor heard_;  // the game's events said up to here
    // The store's notices from the world's first events on: one given as the
    // store opened shows too.
    engine::EventCursor notices_heard_;
    std::string notice_;  // the latest, until put away
    bool changed_ = false;
};

}  // namespace frontend
