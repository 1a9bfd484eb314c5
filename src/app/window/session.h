#pragma once
// One player at the window: what the pointer is over and holding, what has the
// keyboard focus, what is being typed, the bike's controls, and what each key,
// click, drag and wheel turn does to the game. Game code runs the way a
// player's touch would (a button press, a drag, typing); drawing and the clock
// are the window's.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/frontend/focus.h"
#include "app/frontend/game_calls.h"
#include "app/frontend/menu_notes.h"
#include "app/frontend/widget_layout.h"
#include "app/window/grid.h"
#include "app/window/key_map.h"
#include "app/window/race_painter.h"
#include "app/window/scene_painter.h"
#include "platform/adsdk/ad_presenter.h"
#include "platform/engine/clock.h"
#include "platform/racing/race_view.h"

namespace engine { class World; class Button; }

namespace window {

// What the bike gets from the keys (or a controller) this frame.
struct RideControls {
    float throttle = 0;
    float brake = 0;
    float steer = 0;  // -1 full right .. 1 full left
};

class Session {
public:
    explicit Session(engine::World& world);

    // Runs one frame with the player's controls, then reads the scene again.
    void step_frame(const RideControls& controls);
    // Reads the scene again (after frames or game code ran).
    void relayout();
    // A key, text, pointer or wheel event; `grid` maps the window's pixels to the scene's cells.
    void handle(const SDL_Event& e, const Grid& grid);
    // The window was minimised: a race in progress pauses.
    void minimised();

    const frontend::Layout& layout() const { return layout_; }
    engine::World& world() const { return world_; }
    const racing::RaceView* race() const { return has_race_ ? &race_ : nullptr; }
    bool racing_now() const;
    RaceMoment moment() const;
    WidgetStates states(bool caret_on) const;
    // Drawn over the screen for what the pointer or the focus is on (a garage bike's card).
    frontend::Layout focus_card() const;
    std::optional<adsdk::OpenAd> ad() const;
    const std::string& notice() const { return calls_.line(); }
    // Shows a line to the player for a few seconds.
    void say(std::string line) { calls_.say(std::move(line)); }
    // The store's latest word (cannot save, file moved aside), until the player puts it away.
    std::string_view store_notice() const { return calls_.store_notice(); }
    std::string_view help() const;
    bool wants_quit() const { return quit_; }
    bool editing() const { return editing_ != nullptr; }
    // The question up now ("Quit the game?"), which holds the game until answered.
    Question asking() const { return asking_; }
    std::string_view question() const { return question_; }
    // The answer under the pointer: 1 yes, 2 no, 0 neither.
    int question_hover() const { return question_hover_; }
    // Frames to run for one tick of the game clock: more while the player hurries the intro.
    int frames_per_tick();

private:
    // Game code run for the player; what it did is said on the notice line.
    template <class F>
    void run_game_code(F&& f, const engine::Button* pressed = nullptr);
    void hold_time();
    void keep_to_popup();
    bool in_intro() const;
    KeyContext key_context() const;
    void act(Action a);
    void go_back();
    void ask(Question q, std::string question);
    void answer(bool yes);
    void open_screen();
    int index_of(const void* id) const;
    const frontend::Widget* widget(const void* id) const;
    void set_focus(int index);
    void stop_editing(bool commit);
    void press(int index);
    void scroll_list(int index, int steps);
    int pause_control() const;
    void press_pause();
    void close_ad(bool collect);

    void type_text(std::string_view utf8);
    void pointer_down(int x, int y, const Grid& grid);
    void pointer_move(int x, int y, const Grid& grid);
    void pointer_up(int x, int y, const Grid& grid);
    void wheel(int steps);

    engine::World& world_;
    frontend::GameCalls calls_;
    frontend::MenuNotes menu_notes_;
    frontend::Layout layout_;
    racing::RaceView race_;
    bool has_race_ = false;
    uint64_t scene_load_;  // the world's load count when the scene on screen was read
    const void* focus_ = nullptr;     // the focused widget's component (or panel object)
    const void* hover_ = nullptr;     // under the pointer
    const void* pressed_ = nullptr;   // the pointer went down on it and is still held
    const void* editing_ = nullptr;   // the input field being typed into
    const void* top_panel_ = nullptr;
    int popup_ = -1;  // the popup holding the player, an index into layout_'s widgets
    std::string typed_;
    // A list being dragged: where the pointer went down and how far it has scrolled it.
    const void* dragging_ = nullptr;
    int drag_start_x_ = 0, drag_steps_ = 0;
    bool quit_ = false;
    engine::TimeHold ad_hold_;
    Question asking_ = Question::None;
    std::string question_;
    engine::TimeHold question_hold_;
    int question_hover_ = 0;
    bool swallow_text_ = false;  // the text of a key that answered the question is not typed
    bool skipping_intro_ = false;
};

}  // namespace window
