#include "app/window/session.h"

#include <algorithm>
#include <utility>

#include "app/window/ad_painter.h"
#include "app/window/question_box.h"
#include "app/window/text.h"
#include "platform/engine/widgets.h"
#include "platform/engine/world.h"
#include "platform/kits/circular_scroll_list.h"
#include "platform/racing/race_ui.h"

namespace window {
namespace {

using frontend::Widget;
using frontend::WidgetKind;

// A widget's identity across layouts: its component if it has one, otherwise its object. Indexes
// will not do, as they shift when widgets come and go.
const void* id_of(const Widget& w) { return w.component ? static_cast<const void*>(w.component) : w.object; }

// Tells whether the keyboard focus may rest on this widget, which is narrower than being in the
// layout. A negative index is accepted and gives false.
bool reachable(const frontend::Layout& l, int index) {
    return index >= 0 && std::find(l.focus.begin(), l.focus.end(), index) != l.focus.end();
}

// Counts code points, not bytes, so a two-byte letter such as é counts once.
size_t characters(std::string_view s) {
    size_t n = 0;
    for (size_t at = 0; at < s.size(); ++n) next_code_point(s, at);
    return n;
}

// A drag moves a list one entry for this many cells of pointer travel.
constexpr float kDragCellsPerEntry = 6;

}  // namespace

Session::Session(engine::World& world) : world_(world), calls_(world, "window"), scene_load_(world.load_count()) {
    menu_notes_.find(world_);
    relayout();
}

template <class F>
void Session::run_game_code(F&& f, const engine::Button* pressed) {
    calls_.run(std::forward<F>(f), pressed);
    relayout();
    open_screen();
}

// The career ladder opens on the next level to play, the garage on the bike in
// use: done as the player would do it, and the screen's own code follows.
void Session::open_screen() {
    auto open = menu_notes_.take_opening(world_, layout_);
    if (open && open->button) {
        run_game_code([&] { open->button->click(); });
        set_focus(index_of(open->button));
    } else if (open) {
        run_game_code([&] { open->list->drag_to(open->entry); });
    }
}

// The game stands still behind what covers it, as on a phone: a full-screen ad
// (its own clock is real time) and a question. Each holds game time while up.
void Session::hold_time() {
    struct Cover {
        bool up;
        engine::TimeHold& hold;
        const char* reason;
    } covers[] = {{adsdk::open_ad(world_).has_value(), ad_hold_, "window: full-screen ad"},
                  {asking_ != Question::None, question_hold_, "window: question"}};
    for (Cover& c : covers) {
        if (c.up && !c.hold.held()) c.hold = world_.hold_time(c.reason);
        else if (!c.up && c.hold.held()) c.hold.release();
    }
}

void Session::step_frame(const RideControls& controls) {
    hold_time();
    RideControls c = racing_now() && asking_ == Question::None ? controls : RideControls{};
    world_.input().set_throttle(c.throttle);
    world_.input().set_brake(c.brake);
    world_.input().set_steer(c.steer);
    world_.frame();
    calls_.tick();
    relayout();
    open_screen();
}

bool Session::in_intro() const {
    return has_race_ && race_.state == racing::RaceState::StartingGrid && race_.countdown == racing::CountdownPhase::None;
}

int Session::frames_per_tick() {
    if (skipping_intro_ && !in_intro()) skipping_intro_ = false;
    return skipping_intro_ ? 10 : 1;
}

void Session::relayout() {
    if (world_.load_count() != scene_load_) {
        // A new scene (or the same one loaded again, a race restarted): nothing
        // of the last one is held, hovered or asked about.
        scene_load_ = world_.load_count();
        focus_ = hover_ = pressed_ = dragging_ = top_panel_ = nullptr;
        stop_editing(false);
        if (asking_ == Question::Back) answer(false);
        skipping_intro_ = false;
        menu_notes_.find(world_);
    }
    layout_ = frontend::lay_out(world_);
    menu_notes_.apply(world_, layout_);
    keep_to_popup();
    has_race_ = racing::read_race_view(world_, race_);
    int top = frontend::top_panel(layout_);
    const void* top_object = top >= 0 ? layout_.widgets[static_cast<size_t>(top)].object : nullptr;
    if (top_object != top_panel_) {
        // A panel came up (or went): the keyboard focus goes to what is now on top.
        top_panel_ = top_object;
        if (editing_) stop_editing(false);
        focus_ = nullptr;
    }
    if (!reachable(layout_, index_of(focus_))) {
        if (editing_) stop_editing(false);
        set_focus(frontend::initial_focus(layout_));
    }
    if (index_of(hover_) < 0) hover_ = nullptr;
    if (index_of(pressed_) < 0) pressed_ = dragging_ = nullptr;
}

// A popup holds the player as on a phone: while one is up only its own
// controls answer, by pointer or key, and the screen below it waits.
void Session::keep_to_popup() {
    popup_ = -1;
    int top = frontend::top_panel(layout_);
    if (top < 0) return;
    const engine::GameObject* panel = layout_.widgets[static_cast<size_t>(top)].object;
    size_t before = layout_.focus.size();
    std::erase_if(layout_.focus, [&](int i) { return !frontend::is_ancestor(panel, layout_.widgets[static_cast<size_t>(i)].object); });
    if (layout_.focus.size() != before) popup_ = top;
}

int Session::index_of(const void* id) const { return frontend::find_widget(layout_, id); }

const Widget* Session::widget(const void* id) const {
    int i = index_of(id);
    return i >= 0 ? &layout_.widgets[static_cast<size_t>(i)] : nullptr;
}

// False as soon as the player has finished, even while others still ride. From then on the bike
// gets no controls and the keys work on the menus again.
bool Session::racing_now() const {
    if (!has_race_ || race_.state != racing::RaceState::Racing) return false;
    for (const auto& r : race_.racers)
        if (r.player && r.finished) return false;
    return true;
}

void Session::set_focus(int index) {
    const void* id = index >= 0 ? id_of(layout_.widgets[static_cast<size_t>(index)]) : nullptr;
    // Focusing the same widget again normally changes nothing, but an input field that has lost
    // its typing goes on, so a second click on it starts typing anew.
    if (id == focus_ && (editing_ || index < 0)) return;
    if (editing_ && id != editing_) {
        // Finishing the typing runs game code, which may change the screen.
        stop_editing(true);
        // The commit rebuilt the layout, so the old index may name another widget. If the target
        // is gone or covered, the focus that relayout chose stays.
        index = index_of(id);
        if (!reachable(layout_, index)) return;
    }
    focus_ = id;
    if (index >= 0 && layout_.widgets[static_cast<size_t>(index)].kind == WidgetKind::Input && !editing_) {
        editing_ = id;
        // Typing works on a copy of the field's text. The field changes when the copy is
        // committed, so dropping the copy leaves it as it was.
        typed_ = static_cast<engine::InputField*>(layout_.widgets[static_cast<size_t>(index)].component)->text;
        SDL_StartTextInput();
    }
}

// Ends typing; `commit` hands the text to the field as the player finishing would.
void Session::stop_editing(bool commit) {
    const void* field = editing_;
    // Cleared before the commit, because game code ends in relayout, which would otherwise find
    // the edit still open and end it a second time.
    editing_ = nullptr;
    SDL_StopTextInput();
    const Widget* w = widget(field);
    if (!commit || !w || w->kind != WidgetKind::Input) return;
    // Fetched before game code runs, since the widget w points to does not survive the new layout.
    auto* f = static_cast<engine::InputField*>(w->component);
    run_game_code([&] { f->type(typed_); });
}

// Does what Enter or a click means for the widget. Searches that find nothing give a negative
// index, which is ignored here so that callers can pass their result straight in. Kinds other than
// buttons and the field being edited do nothing.
void Session::press(int index) {
    if (index < 0) return;
    const Widget& w = layout_.widgets[static_cast<size_t>(index)];
    if (w.kind == WidgetKind::Button) {
        auto* b = static_cast<engine::Button*>(w.component);
        run_game_code([&] { b->click(); }, b);
    } else if (w.kind == WidgetKind::Input && editing_ == id_of(w)) {
        // As in a form: done with the field, on to the next control.
        const void* field = editing_;
        // The field's place is looked up again after the commit, as the move to the next control
        // counts from where it stands now.
        stop_editing(true);
        int at = index_of(field);
        if (at >= 0) set_focus(frontend::cycle_focus(layout_, at, 1));
    }
}

// Positive steps bring entries on the right to the middle, negative ones those on the left. Zero
// steps or a widget that is no list leaves the game untouched.
void Session::scroll_list(int index, int steps) {
    if (index < 0 || steps == 0) return;
    const Widget& w = layout_.widgets[static_cast<size_t>(index)];
    if (w.kind != WidgetKind::List) return;
    auto* l = static_cast<kits::CircularScrollList*>(w.component);
    run_game_code([&] { l->drag_by(steps); });
}

// The pause control: the pause button, or the resume button while the race is paused.
int Session::pause_control() const {
    bool paused = has_race_ && race_.state == racing::RaceState::Paused;
    int pause = frontend::role_control(layout_, engine::ButtonRole::Pause);
    int resume = paused ? frontend::role_control(layout_, engine::ButtonRole::Resume) : -1;
    // A missing button is -1 and loses to a real index. If both are there, the later one wins,
    // which is the one drawn on top.
    return std::max(pause, resume);
}

void Session::press_pause() { press(pause_control()); }

void Session::minimised() {
    // The check matters because the same control resumes a paused race: without it, minimising
    // during a pause would set the race going again.
    if (racing_now()) press_pause();
}

RaceMoment Session::moment() const { return {world_.time_scale()}; }

std::optional<adsdk::OpenAd> Session::ad() const { return adsdk::open_ad(world_); }

void Session::close_ad(bool collect) {
    auto ad = adsdk::open_ad(world_);
    if (!ad) return;
    // Collecting a reward not yet earned waits for the countdown: only the ✕ (or Esc) gives it up.
    if (collect && ad->rewarded && ad->seconds_left > 0) return;
    run_game_code([&] {
        if (collect && ad->seconds_left <= 0) adsdk::finish_open_ad(world_);
        else adsdk::close_open_ad(world_);
    });
    hold_time();
}

frontend::Layout Session::focus_card() const {
    int at = index_of(hover_);
    return menu_notes_.focus_card(world_, layout_, at >= 0 ? at : index_of(focus_));
}

WidgetStates Session::states(bool caret_on) const {
    WidgetStates s;
    s.focus = index_of(focus_);
    s.hover = index_of(hover_);
    s.pressed = hover_ == pressed_ ? index_of(pressed_) : -1;
    s.editing = index_of(editing_);
    s.typed = typed_;
    s.caret_on = caret_on;
    s.over_race = has_race_;
    s.popup = popup_;
    return s;
}

std::string_view Session::help() const {
    if (asking_ != Question::None) return "Y yes   N or Esc no";
    if (ad()) return "Esc close the ad   Enter collect a reward once earned   Ctrl+Q quit";
    if (editing_) return "Type your text   Backspace erase   Enter done   Tab next   Esc back   Ctrl+Q quit";
    if (in_intro()) return "Enter skip the intro   Q quit";
    if (racing_now()) return "Hold Up/W ride   Down/S brake   Left/Right steer   P or Esc pause   Q quit";
    if (has_race_ && race_.state == racing::RaceState::Paused) return "Esc resume   Arrows/Tab move   Enter press   Q quit";
    return "Mouse: click, drag and wheel   Keys: Arrows/Tab move   Enter press   Esc back   Q quit";
}

// ---- events ----

void Session::handle(const SDL_Event& e, const Grid& grid) {
    switch (e.type) {
        case SDL_KEYDOWN:
            swallow_text_ = asking_ != Question::None;
            act(map_key(e.key.keysym.sym, e.key.keysym.mod, key_context()));
            break;
        case SDL_TEXTINPUT:
            if (std::exchange(swallow_text_, false)) break;
            if (editing_ && !ad() && asking_ == Question::None) type_text(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) pointer_down(e.button.x, e.button.y, grid);
            break;
        case SDL_MOUSEMOTION: pointer_move(e.motion.x, e.motion.y, grid); break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) pointer_up(e.button.x, e.button.y, grid);
            break;
        case SDL_MOUSEWHEEL: wheel(e.wheel.y != 0 ? -e.wheel.y : e.wheel.x); break;
        default: break;
    }
}

KeyContext Session::key_context() const {
    KeyContext c;
    c.asking = asking_;
    c.ad_open = ad().has_value();
    c.editing = editing_ != nullptr;
    c.racing = racing_now();
    c.race_paused = has_race_ && race_.state == racing::RaceState::Paused;
    c.intro = in_intro();
    const Widget* focused = widget(focus_);
    c.on_list = focused && focused->kind == WidgetKind::List;
    return c;
}

void Session::act(Action a) {
    using frontend::Direction;
    int from = index_of(focus_);
    switch (a) {
        case Action::FocusUp: set_focus(frontend::move_focus(layout_, from, Direction::Up)); break;
        case Action::FocusDown: set_focus(frontend::move_focus(layout_, from, Direction::Down)); break;
        case Action::FocusLeft: set_focus(frontend::move_focus(layout_, from, Direction::Left)); break;
        case Action::FocusRight: set_focus(frontend::move_focus(layout_, from, Direction::Right)); break;
        case Action::FocusNext: set_focus(frontend::cycle_focus(layout_, from, 1)); break;
        case Action::FocusPrev: set_focus(frontend::cycle_focus(layout_, from, -1)); break;
        case Action::Press: press(from); break;
        case Action::ListLeft: scroll_list(from, -1); break;
        case Action::ListRight: scroll_list(from, 1); break;
        case Action::Back: go_back(); break;
        case Action::Pause: press_pause(); break;
        case Action::SkipIntro: skipping_intro_ = true; break;
        case Action::Erase: typed_.resize(without_last_character(typed_)); break;
        case Action::CloseAd: close_ad(false); break;
        case Action::CollectAd: close_ad(true); break;
        case Action::AskQuit: ask(Question::Quit, "Quit the game?"); break;
        case Action::Confirm: answer(true); break;
        case Action::Cancel: answer(false); break;
        case Action::None: break;
    }
}

// The screen's way back; when taking it loses something (the welcome gift
// comes with the first name), the game asks first.
void Session::go_back() {
    if (editing_) stop_editing(true);  // what was typed counts, as when the field is left
    if (frontend::back_control(layout_) < 0) return;
    std::string loses = menu_notes_.ask_before_back(world_);
    if (loses.empty()) press(frontend::back_control(layout_));
    else ask(Question::Back, std::move(loses));
}

void Session::ask(Question q, std::string question) {
    asking_ = q;
    question_ = std::move(question);
    question_hover_ = 0;
    hold_time();
}

void Session::answer(bool yes) {
    Question q = asking_;
    asking_ = Question::None;
    question_.clear();
    hold_time();
    if (!yes) return;
    if (q == Question::Quit) quit_ = true;
    else if (q == Question::Back) press(frontend::back_control(layout_));
}

void Session::type_text(std::string_view utf8) {
    const Widget* w = widget(editing_);
    if (!w || w->kind != WidgetKind::Input) return;
    auto* f = static_cast<engine::InputField*>(w->component);
    for (size_t at = 0; at < utf8.size();) {
        size_t start = at;
        next_code_point(utf8, at);
        // A limit of 0 or less means none. With a limit of 5 and 4 characters typed, an event
        // bringing two adds the first and drops the second. Whole characters are appended, so none
        // is cut in the middle of its bytes.
        if (f->characterLimit > 0 && characters(typed_) >= static_cast<size_t>(f->characterLimit)) return;
        typed_.append(utf8.substr(start, at - start));
    }
}

void Session::pointer_down(int x, int y, const Grid& grid) {
    if (asking_ != Question::None) {
        QuestionButtons b = question_buttons(grid.width(), grid.height());
        SDL_Point p{x, y};
        if (SDL_PointInRect(&p, &b.yes)) answer(true);
        else if (SDL_PointInRect(&p, &b.no)) answer(false);
        return;
    }
    if (auto a = ad()) {
        AdButtons b = ad_buttons(grid.width(), grid.height());
        SDL_Point p{x, y};
        if (SDL_PointInRect(&p, &b.close)) close_ad(false);
        else if (a->seconds_left <= 0 && a->rewarded && SDL_PointInRect(&p, &b.collect)) close_ad(true);
        else if (!a->rewarded && SDL_PointInRect(&p, &b.collect)) close_ad(false);
        return;
    }
    if (y >= grid.height() && !store_notice().empty()) {
        // A click on the line below the scene puts the store's notice away.
        calls_.dismiss_notice();
        return;
    }
    // A banner covers what is under it, as on a phone.
    if (place_banners(adsdk::banners_on_screen(world_), {0, 0, grid.width(), grid.height()}).contains(x, y)) return;
    Cell c = grid.to_cell(x, y);
    int i = frontend::widget_at(layout_, c.x, c.y);
    if (i < 0) return;
    const void* id = id_of(layout_.widgets[static_cast<size_t>(i)]);
    set_focus(i);
    i = index_of(id);  // finishing an edit may have changed the screen
    if (i < 0 || focus_ != id) return;
    pressed_ = hover_ = id;
    if (layout_.widgets[static_cast<size_t>(i)].kind == WidgetKind::List) {
        dragging_ = id;
        drag_start_x_ = x;
        drag_steps_ = 0;
    }
}

void Session::pointer_move(int x, int y, const Grid& grid) {
    if (asking_ != Question::None) {
        QuestionButtons b = question_buttons(grid.width(), grid.height());
        SDL_Point p{x, y};
        question_hover_ = SDL_PointInRect(&p, &b.yes) ? 1 : SDL_PointInRect(&p, &b.no) ? 2 : 0;
        return;
    }
    if (ad()) return;
    Cell c = grid.to_cell(x, y);
    int i = frontend::widget_at(layout_, c.x, c.y);
    hover_ = i >= 0 ? id_of(layout_.widgets[static_cast<size_t>(i)]) : nullptr;
    if (!dragging_) return;
    // Dragging the list to the left brings the entries on its right to the middle.
    float per_entry = grid.cell_width() * kDragCellsPerEntry;
    int steps = static_cast<int>(static_cast<float>(drag_start_x_ - x) / per_entry);
    if (steps != drag_steps_) {
        int list = index_of(dragging_);
        int by = steps - drag_steps_;
        drag_steps_ = steps;
        scroll_list(list, by);
    }
}

void Session::pointer_up(int x, int y, const Grid& grid) {
    const void* down_on = pressed_;
    bool was_drag = dragging_ && drag_steps_ != 0;
    pressed_ = dragging_ = nullptr;
    if (!down_on || ad() || asking_ != Question::None) return;
    Cell c = grid.to_cell(x, y);
    int i = frontend::widget_at(layout_, c.x, c.y);
    if (i < 0 || id_of(layout_.widgets[static_cast<size_t>(i)]) != down_on) return;  // let go elsewhere: no press
    const Widget& w = layout_.widgets[static_cast<size_t>(i)];
    if (w.kind == WidgetKind::Button) press(i);
    else if (w.kind == WidgetKind::List && !was_drag) {
        // A click on a list's left or right half steps it that way.
        SDL_Rect r = grid.to_pixels(w.rect);
        scroll_list(i, x < r.x + r.w / 2 ? -1 : 1);
    }
}

void Session::wheel(int steps) {
    if (ad() || asking_ != Question::None || steps == 0) return;
    int i = index_of(hover_);
    if (i < 0 || layout_.widgets[static_cast<size_t>(i)].kind != WidgetKind::List) i = index_of(focus_);
    if (i >= 0 && layout_.widgets[static_cast<size_t>(i)].kind == WidgetKind::List) scroll_list(i, steps > 0 ? 1 : -1);
}

}  // namespace window
