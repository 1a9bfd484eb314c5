#pragma once
// One player at the terminal: what has the focus, what is being typed, the
// throttle and the quit question, and what each action does to the game. It
// runs game code the way a player's touch would (a button press, a drag,
// typing) and leaves drawing and the clock to the front end.

#include <cstdint>
#include <string>

#include "app/terminal/key_map.h"
#include "app/frontend/focus.h"
#include "app/frontend/game_calls.h"
#include "app/frontend/menu_notes.h"
#include "app/frontend/race_result.h"
#include "app/frontend/widget_layout.h"
#include "app/terminal/screen.h"
#include "platform/engine/clock.h"
#include "platform/engine/ref.h"
#include "platform/racing/race_view.h"

namespace terminal { class SessionRecord; }

namespace engine { class World; }

namespace terminal {

using frontend::Direction;
using frontend::back_control;
using frontend::cycle_focus;
using frontend::find_widget;
using frontend::initial_focus;
using frontend::move_focus;
using frontend::top_panel;
using frontend::widget_at;

class Session {
public:
    // `record`, when given, hears every input that reaches the game.
    explicit Session(engine::World& world, SessionRecord* record = nullptr);

    // Runs one frame with the player's throttle, then reads the scene again.
    void step_frame();
    // Reads the scene again (after frames or game code ran).
    void relayout();
    void handle(const InputEvent& in);  // a click's x, y are on the 80x24 screen

    Frame frame() const;  // what to draw now
    KeyContext context() const;
    const Layout& layout() const { return layout_; }
    const Widget* focused() const;
    float throttle() const { return throttle_; }
    bool asking_quit() const { return asking_quit_; }
    // Frames to run for one tick of the clock: more while the player hurries the intro.
    int frames_per_tick();
    // The terminal cannot show the game now: game time stands still meanwhile.
    void set_too_small(bool small);
    bool wants_quit() const { return quit_; }
    // Something on screen changed since the last call (a frame that changes
    // nothing needs no drawing).
    bool take_changed() {
        bool c = changed_;
        changed_ = false;
        return c;
    }
    // The terminal should be repainted whole (the player asked, or it was resized).
    bool take_repaint() {
        bool r = repaint_;
        repaint_ = false;
        return r;
    }

private:
    int focus_index() const;
    void set_focus(int index);
    void stop_editing(bool commit);
    template <class F>
    void run_game_code(F&& f, const engine::Button* pressed = nullptr);
    bool racing_now() const;
    bool in_intro() const;
    void open_screen();
    void press_focused();
    void press_back();
    void scroll_list(int steps);
    int pause_control() const;
    void press_pause();
    void press_at(int x, int y);
    void type_char(char32_t c);
    void close_ad(bool collect);  // collect: only once a rewarded ad has been watched
    void hold_time();

    void record(const std::string& line);
    void record_controls();

    engine::World& world_;
    SessionRecord* record_ = nullptr;
    frontend::GameCalls calls_;
    float recorded_throttle_ = -1, recorded_brake_ = 0, recorded_steer_ = 0;
    Layout layout_;
    engine::Ref<racing::RaceViewSource> race_source_;  // the scene's race (or ride), if it has one
    racing::RaceView race_;
    frontend::RaceResult result_;
    bool has_result_ = false;
    bool has_race_ = false;
    const void* focus_ = nullptr;      // the focused widget's component (or panel object)
    const void* editing_ = nullptr;    // the input field being typed into
    const void* top_panel_ = nullptr;  // the panel on top when the focus was last placed
    const void* focus_under_panel_ = nullptr;  // the focus before a panel came up
    const void* lost_focus_ = nullptr;  // a control that had the focus when it could no longer be pressed
    const void* stand_in_ = nullptr;    // where the focus went meanwhile
    std::string typed_;
    bool commit_always_ = false;
    bool asking_quit_ = false;
    bool asking_back_ = false;  // asking before a way back that loses something
    std::string question_;
    bool quit_ = false;
    bool repaint_ = false;
    bool changed_ = true;
    bool ad_was_up_ = false;
    float throttle_ = 0;  // closed until the player opens it
    int brake_frames_ = 0, steer_frames_ = 0;  // frames left of the latest press
    float steer_ = 0;                          // +1 full left, -1 full right
    bool too_small_ = false;
    bool showing_help_ = false;
    bool skipping_intro_ = false;
    engine::TimeHold ad_hold_, quit_hold_, help_hold_, small_hold_;
    uint64_t scene_load_;  // the world's load count when the scene on screen was read
    frontend::MenuNotes menu_notes_;
};

}  // namespace terminal
