#pragma once
// One player at any front end: what has the focus (and where it goes back to
// after a popup), what is being typed, the question up, what holds game time,
// the intro hurried, the bike's controls, the full-screen ad, the race and its
// result, and what each intent does to the game. Game code runs the way a
// player's touch would (a button press, a drag, typing). Devices, layout on the
// device and drawing are the front end's:
//
//   frontend::PlayerSession session(world, "terminal", record);
//   session.act(frontend::Intent::Press);     // from a key, a click, a pad
//   session.ride(controls);                   // before the frames of a tick
//   for (int i = session.frames_per_tick(); i > 0; --i) session.step_frame();
//   draw(session.shown());

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/frontend/game_calls.h"
#include "app/frontend/intent.h"
#include "app/frontend/menu_notes.h"
#include "app/frontend/race_result.h"
#include "app/frontend/widget_layout.h"
#include "platform/adsdk/ad_presenter.h"
#include "platform/engine/clock.h"
#include "platform/engine/ref.h"
#include "platform/racekit/race_view.h"

namespace engine { class World; class Button; }

namespace frontend {

class SessionRecord;

// A full-screen ad takes no press for its first second; its close control
// shows from then on.
inline constexpr double kAdDeafSeconds = 1.0;
inline bool closable(const adsdk::OpenAd& ad) { return adsdk::kPresentedAdSeconds - ad.seconds_left >= kAdDeafSeconds; }

// What the player sees now, for a front end to draw. Valid until the session
// next runs a frame or an intent.
struct Shown {
    const Layout* layout = nullptr;
    const Layout* card = nullptr;  // drawn over the screen for what the pointer or the focus is on; null for none
    int focus = -1;      // indexes into layout's widgets, -1 for none
    int hover = -1;
    int pressed = -1;    // the pointer went down on it and is held over it
    int editing = -1;    // the input field being typed into
    std::string_view typed;  // its text so far
    int popup = -1;      // the popup holding the player (only its controls answer): what is below waits
    const racekit::RaceView* race = nullptr;
    const RaceResult* result = nullptr;  // once the race is complete
    std::optional<adsdk::OpenAd> ad;     // a full-screen ad over everything
    Question question = Question::None;
    std::string_view question_text;
    std::string_view message;  // what just happened ("Bought Street 250")
    std::string_view notice;   // the store's word (cannot save, file moved aside) until dismissed
    float throttle = 0;        // the throttle the player holds open
    float time_scale = 1;      // below 1 during the slow-motion finish
    Situation situation;
};

class PlayerSession {
public:
    // `who` names the front end in the log and on its holds on game time;
    // `record`, when given, hears every input that reaches the game.
    PlayerSession(engine::World& world, std::string who, SessionRecord* record = nullptr);

    // Runs one frame with the player's controls, then reads the scene again.
    void step_frame();
    // Reads the scene again (after frames or game code ran outside the session).
    void relayout();

    void act(Intent intent);
    void type_text(std::string_view utf8);
    // The pointer on the scene's grid, in cells (fractions for the travel of a drag).
    void pointer_down(float x, float y);
    void pointer_move(float x, float y);
    void pointer_up(float x, float y);
    // A click: down and up on the same cell.
    void press_at(float x, float y);
    // A wheel's turn: the list under the pointer (else the focused one), an entry a step.
    void wheel(int steps);
    // The controls held now; the bike gets them while the race is on.
    void ride(const RideControls& controls) { controls_ = controls; }
    const RideControls& controls() const { return controls_; }
    // The front end cannot show the game (too small): game time stands still meanwhile.
    void set_too_small(bool small);
    // The front end went out of sight: a race in progress pauses.
    void minimised();
    // Shows a line to the player for a few seconds.
    void say(std::string line) { calls_.say(std::move(line)); }

    Shown shown() const;
    Situation situation() const;
    const Layout& layout() const { return layout_; }
    engine::World& world() const { return world_; }
    const racekit::RaceView* race() const { return has_race_ ? &race_ : nullptr; }
    bool wants_quit() const { return quit_; }
    // Frames to run for one tick of the clock: more while the player hurries the intro.
    int frames_per_tick();
    // Something on screen changed since the last call (a screen that stands
    // still needs no drawing).
    bool take_changed() { return std::exchange(changed_, false); }

private:
    template <class F>
    void run_game_code(F&& f, const engine::Button* pressed = nullptr);
    void on_new_scene();
    void place_focus(const engine::LayoutRect& was);
    bool greyed_in_place(int index) const;
    int next_on_same_screen(const engine::LayoutRect& was) const;
    int returned_to();
    void open_screen();
    void hold_time();
    void apply_controls();
    const Layout* card_for(int index) const;
    void record(const std::string& line);
    void record_controls();

    bool racing_now() const;
    bool in_intro() const;
    bool paused() const;
    int focus_index() const;
    const Widget* focused() const;
    void set_focus(int index);
    void stop_editing(bool commit);
    void press(int index);
    void press_focused();
    void back();
    void press_back();
    void ask(Question q, std::string text);
    void answer(bool yes);
    void scroll_list(int index, int steps);
    int pause_control() const;
    void close_ad(bool collect);
    void set_help(bool up);

    engine::World& world_;
    SessionRecord* record_ = nullptr;
    GameCalls calls_;
    MenuNotes menu_notes_;
    Layout layout_;
    Layout spare_;  // the layout before last, refilled as the next: the texts keep their room
    // The card for what the pointer or the focus is on, made once for each
    // widget and layout it is asked for (the front ends ask several times a frame).
    mutable Layout card_;
    mutable int card_for_ = -1;
    mutable uint64_t card_layout_ = 0;
    uint64_t layouts_ = 1;  // counts the layouts that differed from the one before
    engine::Ref<racekit::RaceViewSource> race_source_;  // the scene's race (or ride), if it has one
    racekit::RaceView race_;
    RaceResult result_;
    bool has_race_ = false;
    bool has_result_ = false;
    uint64_t scene_load_;  // the world's load count when the scene on screen was read

    const void* focus_ = nullptr;      // the focused widget's component (or panel object)
    const void* top_panel_ = nullptr;  // the panel on top when the focus was last placed
    const void* focus_under_panel_ = nullptr;  // the focus before a panel came up
    const void* lost_focus_ = nullptr;  // a control that had the focus when it could no longer be pressed
    const void* stand_in_ = nullptr;    // where the focus went meanwhile
    const void* aimed_ = nullptr;       // the button the player's last press was on, while it keeps the focus
    engine::Ref<engine::GameObject> focus_screen_;  // the object holding the focused control
    std::vector<const void*> left_from_;  // the focus each screen was left from, the latest last
    int popup_ = -1;

    const void* editing_ = nullptr;  // the input field being typed into
    std::string typed_;
    bool commit_always_ = false;

    const void* hover_ = nullptr;    // under the pointer
    const void* pressed_ = nullptr;  // the pointer went down on it and is still held
    const void* dragging_ = nullptr; // a list being dragged...
    float drag_start_x_ = 0;         // ...from here
    int drag_steps_ = 0;             // ...by this many entries so far

    Question asking_ = Question::None;
    std::string question_;
    bool quit_ = false;
    bool showing_help_ = false;
    bool too_small_ = false;
    bool hurrying_ = false;
    bool changed_ = true;
    bool ad_was_up_ = false;

    RideControls controls_;
    RideControls recorded_{-1, 0, 0};  // as the record last wrote them

    struct Hold {
        std::string reason;
        engine::TimeHold hold;
    };
    Hold ad_hold_, question_hold_, help_hold_, small_hold_;
};

}  // namespace frontend
