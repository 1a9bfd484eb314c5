#include "app/frontend/player_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/frontend/focus.h"
#include "app/frontend/session_record.h"
#include "platform/engine/utf8.h"
#include "platform/engine/widgets.h"
#include "platform/engine/world.h"
#include "platform/kits/circular_scroll_list.h"

namespace frontend {
namespace {

// A drag moves a list one entry for this many cells of pointer travel.
constexpr float kDragCellsPerEntry = 6;

// Screens deep enough for any walk through the menus; the oldest goes first.
constexpr size_t kScreensRemembered = 8;

const void* id_of(const Widget& w) { return w.component ? static_cast<const void*>(w.component) : w.object; }

bool reachable(const Layout& l, int index) {
    return index >= 0 && std::find(l.focus.begin(), l.focus.end(), index) != l.focus.end();
}

int cell(float at) { return static_cast<int>(std::floor(at)); }

// The control after a text field that sends its form: a button beside the
// field, in the same panel, that is not the panel's way back.
bool submits(const Layout& l, int index, const engine::GameObject* form) {
    if (index < 0 || !form) return false;
    const Widget& w = l.widgets[static_cast<size_t>(index)];
    return w.kind == WidgetKind::Button && w.role != engine::ButtonRole::Back && w.object && w.object->parent() == form;
}

// A popup holds the player as on a phone: while one is up only its own
// controls take the focus or a press, and the screen below it waits. The
// popup's index, or -1 when nothing below had to wait.
int keep_to_popup(Layout& layout) {
    int top = top_panel(layout);
    if (top < 0) return -1;
    const engine::GameObject* panel = layout.widgets[static_cast<size_t>(top)].object;
    size_t before = layout.focus.size();
    std::erase_if(layout.focus, [&](int i) { return !is_ancestor(panel, layout.widgets[static_cast<size_t>(i)].object); });
    return layout.focus.size() != before ? top : -1;
}

// What each intent needs of the moment: while something covers the screen
// only its own answers mean anything.
enum class Reach { Anywhere, Asking, Ad, Help, Screen };

Reach reach_of(Intent i) {
    switch (i) {
        case Intent::AskQuit: return Reach::Anywhere;
        case Intent::Yes:
        case Intent::No: return Reach::Asking;
        case Intent::CloseAd:
        case Intent::CollectAd: return Reach::Ad;
        case Intent::CloseHelp: return Reach::Help;
        default: return Reach::Screen;
    }
}

Reach covering(const Situation& s) {
    if (s.asking != Question::None) return Reach::Asking;
    if (s.too_small) return Reach::Anywhere;  // nothing of the game shows: only the way out
    if (s.help) return Reach::Help;
    if (s.ad_open) return Reach::Ad;
    return Reach::Screen;
}

}  // namespace

PlayerSession::PlayerSession(engine::World& world, std::string who, SessionRecord* record)
    : world_(world), record_(record), calls_(world, who), scene_load_(world.load_count()) {
    ad_hold_.reason = who + "-ad";
    question_hold_.reason = who + "-question";
    help_hold_.reason = who + "-help";
    small_hold_.reason = who + "-too-small";
    race_source_ = world_.find_component<racekit::RaceViewSource>();
    menu_notes_.find(world_);
    relayout();
}

// ---- frames ----

template <class F>
void PlayerSession::run_game_code(F&& f, const engine::Button* pressed) {
    calls_.run(std::forward<F>(f), pressed);
    relayout();
    open_screen();
}

void PlayerSession::step_frame() {
    hold_time();
    apply_controls();
    world_.frame();
    if (record_) record_->frame();
    calls_.tick();
    relayout();
    open_screen();
}

// The bike is the player's from the intro on (it moves from GO), never while a
// question holds the game.
void PlayerSession::apply_controls() {
    RideControls c = racing_now() && asking_ == Question::None ? controls_ : RideControls{};
    world_.input().set_throttle(c.throttle);
    world_.input().set_brake(c.brake);
    world_.input().set_steer(c.steer);
    record_controls();
}

int PlayerSession::frames_per_tick() {
    if (hurrying_ && !in_intro()) hurrying_ = false;
    return hurrying_ ? 10 : 1;
}

// A scene loaded (or the same one again: a race restarted) is a fresh start:
// nothing of the last one is focused, held, typed or asked about, and the
// throttle is closed until the player opens it.
void PlayerSession::on_new_scene() {
    scene_load_ = world_.load_count();
    // Looked up once a scene: a search every frame would cost more than the frame.
    race_source_ = world_.find_component<racekit::RaceViewSource>();
    menu_notes_.find(world_);
    controls_ = {};
    focus_ = top_panel_ = focus_under_panel_ = lost_focus_ = stand_in_ = aimed_ = nullptr;
    left_from_.clear();
    hover_ = pressed_ = dragging_ = nullptr;
    stop_editing(false);
    if (asking_ == Question::Back) answer(false);
    hurrying_ = false;
}

void PlayerSession::relayout() {
    if (world_.load_count() != scene_load_) on_new_scene();
    int had = focus_index();
    const engine::LayoutRect was = had >= 0 ? layout_.widgets[static_cast<size_t>(had)].rect : engine::LayoutRect{};
    lay_out(world_, spare_);
    menu_notes_.apply(world_, spare_);
    popup_ = keep_to_popup(spare_);
    bool said = calls_.take_changed();
    if (!(spare_ == layout_) || said) {
        changed_ = true;
        ++layouts_;
    }
    std::swap(layout_, spare_);
    has_race_ = race_source_.get() != nullptr;
    // The frame an ad goes is drawn too: else the ad stays on screen, and the
    // key the player presses to close it again lands on the screen behind.
    bool ad_up = adsdk::open_ad(world_).has_value();
    if (has_race_ || ad_up || ad_up != ad_was_up_) changed_ = true;
    // An ad that came or went had the player's eyes (and keys): the press
    // before it is no longer the last thing they did on this screen.
    if (ad_up != ad_was_up_) aimed_ = nullptr;
    ad_was_up_ = ad_up;
    if (has_race_) race_source_->fill_view(race_);
    has_result_ = has_race_ && read_race_result(world_, race_, result_);
    place_focus(was);
    if (find_widget(layout_, hover_) < 0) hover_ = nullptr;
    if (find_widget(layout_, pressed_) < 0) pressed_ = dragging_ = nullptr;
}

// A button greyed by the player's own press on it (an upgrade that reached its
// cap) keeps the focus where it stands: a press repeated there does nothing
// rather than land on the next control. Greyed by anything else (the double
// reward spent once its ad is gone, a timer), it hands the focus on.
bool PlayerSession::greyed_in_place(int index) const {
    if (index < 0 || focus_ != aimed_) return false;
    const Widget& w = layout_.widgets[static_cast<size_t>(index)];
    if (w.kind != WidgetKind::Button || w.usable) return false;
    int top = top_panel(layout_);
    return top < 0 || is_ancestor(layout_.widgets[static_cast<size_t>(top)].object, w.object);
}

// A control gone from a screen that stays (the garage's Buy once the bike is
// bought) hands the focus to the next one on that screen, in reading order,
// as Tab would: the player's next step, not the screen's first control.
int PlayerSession::next_on_same_screen(const engine::LayoutRect& was) const {
    const engine::GameObject* screen = focus_screen_.get();
    if (!focus_ || !screen || !screen->active_in_hierarchy()) return -1;
    int best = -1, first = -1;
    auto before = [](const engine::LayoutRect& a, const engine::LayoutRect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    for (int i : layout_.focus) {
        const Widget& w = layout_.widgets[static_cast<size_t>(i)];
        if (!w.object || w.object->parent() != screen) continue;
        if (first < 0 || before(w.rect, layout_.widgets[static_cast<size_t>(first)].rect)) first = i;
        if (before(was, w.rect) && (best < 0 || before(w.rect, layout_.widgets[static_cast<size_t>(best)].rect))) best = i;
    }
    return best >= 0 ? best : first;
}

// Keeps the focus on something the player can reach after the screen changed.
void PlayerSession::place_focus(const engine::LayoutRect& was) {
    int top = top_panel(layout_);
    const void* top_object = top >= 0 ? layout_.widgets[static_cast<size_t>(top)].object : nullptr;
    if (top_object != top_panel_) {
        // A panel came up (or went): the focus goes to what is now on top, and
        // when the last one goes, back to where it was before the first came.
        if (top_object && !top_panel_) focus_under_panel_ = focus_;
        const void* back_to = top_object ? nullptr : focus_under_panel_;
        top_panel_ = top_object;
        if (editing_) stop_editing(false);
        focus_ = back_to;
        lost_focus_ = nullptr;
    }
    // A control that could not be pressed for a while (the free-coins button
    // while its ad runs) gets the focus back, unless the player moved it meanwhile.
    if (lost_focus_ && focus_ != stand_in_) lost_focus_ = nullptr;
    if (lost_focus_ && reachable(layout_, find_widget(layout_, lost_focus_))) {
        set_focus(find_widget(layout_, lost_focus_));
        lost_focus_ = nullptr;
    }
    if (reachable(layout_, focus_index())) {
        aimed_ = nullptr;  // a press that left its button live is spent
        return;
    }
    if (greyed_in_place(focus_index())) return;
    // The focused control went away (a panel closed, a screen changed). A
    // switch replaced by its other half in the same place keeps the focus.
    if (editing_) stop_editing(false);
    int twin = -1;
    for (int i : layout_.focus)
        if (focus_ && layout_.widgets[static_cast<size_t>(i)].rect == was) twin = i;
    // Its screen gone, it is where that screen is come back to; on a screen
    // that stays, it takes the focus back once it can be pressed again.
    const engine::GameObject* screen = focus_screen_.get();
    const bool screen_left = focus_ && (!screen || !screen->active_in_hierarchy());
    if (screen_left) left_from_.push_back(focus_);
    lost_focus_ = twin < 0 && !screen_left ? focus_ : nullptr;
    int next = twin >= 0 ? twin : returned_to();
    if (next < 0) next = next_on_same_screen(was);
    set_focus(next >= 0 ? next : initial_focus(layout_));
    stand_in_ = focus_;
}

// Back on a screen left earlier (the riders left for home): the focus goes to
// the control it was left from, the button that opened the screen now closed,
// and what was left from the screens beyond it is forgotten. -1 on a screen
// not left before.
int PlayerSession::returned_to() {
    for (size_t n = left_from_.size(); n > 0; --n) {
        int at = find_widget(layout_, left_from_[n - 1]);
        if (!reachable(layout_, at)) continue;
        left_from_.resize(n - 1);
        return at;
    }
    if (left_from_.size() > kScreensRemembered) left_from_.erase(left_from_.begin());
    return -1;
}

// The career ladder opens on the next level to play, the garage on the bike in
// use: done as the player would do it, and the screen's own code follows.
void PlayerSession::open_screen() {
    auto open = menu_notes_.take_opening(world_, layout_);
    if (!open) return;
    if (open->button) {
        record("click " + open->button->game_object().path());
        run_game_code([&] { open->button->click(); });
        set_focus(find_widget(layout_, open->button));
    } else {
        run_game_code([&] { open->list->drag_to(open->entry); });
        record("drag " + open->list->game_object().path() + " " + std::to_string(open->entry));
    }
}

// The game stands still behind what covers it, as on a phone: a full-screen ad
// (its own clock is real time), a question, the help screen, and a front end
// too small to show the game. Each takes a hold on game time while it is up.
void PlayerSession::hold_time() {
    struct Cover {
        bool up;
        Hold& hold;
    } covers[] = {{adsdk::open_ad(world_).has_value(), ad_hold_},
                  {asking_ != Question::None, question_hold_},
                  {showing_help_, help_hold_},
                  {too_small_, small_hold_}};
    for (Cover& c : covers) {
        if (c.up == c.hold.hold.held()) continue;
        changed_ = true;  // what covers the screen came or went
        if (c.up) {
            c.hold.hold = world_.hold_time(c.hold.reason);
            record("hold " + c.hold.reason);
        } else {
            c.hold.hold.release();
            record("release " + c.hold.reason);
        }
    }
}

void PlayerSession::set_too_small(bool small) {
    too_small_ = small;
    hold_time();
}

void PlayerSession::minimised() {
    if (racing_now()) press(pause_control());
}

// ---- the race ----

bool PlayerSession::in_intro() const {
    return has_race_ && race_.state == racekit::RaceState::StartingGrid && race_.countdown == racekit::CountdownPhase::None;
}

bool PlayerSession::paused() const { return has_race_ && race_.state == racekit::RaceState::Paused; }

// From the intro on the riding keys are the player's: a throttle opened on the
// grid waits for GO, and one held wide open as the lights go makes the launch.
bool PlayerSession::racing_now() const {
    if (!has_race_) return false;
    if (race_.state != racekit::RaceState::StartingGrid && race_.state != racekit::RaceState::Racing) return false;
    for (const auto& r : race_.racers)
        if (r.player && r.finished) return false;
    return true;
}

// The pause control: the pause button, or the resume button while the race is paused.
int PlayerSession::pause_control() const {
    int pause = role_control(layout_, engine::ButtonRole::Pause);
    int resume = paused() ? role_control(layout_, engine::ButtonRole::Resume) : -1;
    return std::max(pause, resume);
}

// ---- what the player means ----

namespace {

// On to another control or entry: what a refusal said is about the one before.
bool moves_on(Intent intent) {
    switch (intent) {
        case Intent::FocusUp:
        case Intent::FocusDown:
        case Intent::FocusLeft:
        case Intent::FocusRight:
        case Intent::FocusNext:
        case Intent::FocusPrev:
        case Intent::ListLeft:
        case Intent::ListRight: return true;
        default: return false;
    }
}

}  // namespace

void PlayerSession::act(Intent intent) {
    Reach needs = reach_of(intent), now = covering(situation());
    if (needs != Reach::Anywhere && needs != now) return;
    int from = focus_index();
    if (moves_on(intent)) calls_.moved_on();
    switch (intent) {
        case Intent::FocusUp: set_focus(move_focus(layout_, from, Direction::Up)); break;
        case Intent::FocusDown: set_focus(move_focus(layout_, from, Direction::Down)); break;
        case Intent::FocusLeft: set_focus(move_focus(layout_, from, Direction::Left)); break;
        case Intent::FocusRight: set_focus(move_focus(layout_, from, Direction::Right)); break;
        case Intent::FocusNext: set_focus(cycle_focus(layout_, from, 1)); break;
        case Intent::FocusPrev: set_focus(cycle_focus(layout_, from, -1)); break;
        case Intent::Press: press(from); break;
        case Intent::ListLeft: scroll_list(from, -1); break;
        case Intent::ListRight: scroll_list(from, 1); break;
        case Intent::Back: back(); break;
        case Intent::Erase: engine::utf8_pop_back(typed_); break;
        case Intent::Pause: press(pause_control()); break;
        case Intent::Hurry: hurrying_ = in_intro(); break;
        case Intent::AskQuit: ask(Question::Quit, "Quit the game?"); break;
        case Intent::Yes: answer(true); break;
        case Intent::No: answer(false); break;
        case Intent::CloseAd: close_ad(false); break;
        case Intent::CollectAd: close_ad(true); break;
        case Intent::DismissNotice: calls_.dismiss_notice(); break;
        case Intent::ShowHelp: set_help(true); break;
        case Intent::CloseHelp: set_help(false); break;
        case Intent::None: break;
    }
}

void PlayerSession::set_help(bool up) {
    showing_help_ = up;
    hold_time();
}

void PlayerSession::ask(Question q, std::string text) {
    asking_ = q;
    question_ = std::move(text);
    hold_time();
}

void PlayerSession::answer(bool yes) {
    Question q = asking_;
    asking_ = Question::None;
    question_.clear();
    hold_time();
    if (!yes) return;
    if (q == Question::Quit) quit_ = true;
    else if (q == Question::Back) press_back();
}

// The screen's way back; when taking it loses something (the welcome gift
// comes with the first name), the game asks first.
void PlayerSession::back() {
    if (back_control(layout_) < 0) return;
    std::string loses = menu_notes_.ask_before_back(world_);
    if (loses.empty()) press_back();
    else ask(Question::Back, std::move(loses));
}

void PlayerSession::press_back() {
    if (editing_) stop_editing(true);  // what was typed counts, as when the field is left
    // Finishing the typing may have changed the screen: look again.
    int b = back_control(layout_);
    if (b < 0) return;
    set_focus(b);
    if (focus_index() == b) press(b);
}

void PlayerSession::press(int index) {
    if (index < 0) return;
    const Widget& w = layout_.widgets[static_cast<size_t>(index)];
    if (w.kind == WidgetKind::Button) {
        auto* b = static_cast<engine::Button*>(w.component);
        aimed_ = b;
        if (!b->pressable()) return;  // greyed: nothing to do, nothing to record
        record("click " + b->game_object().path());
        run_game_code([&] { b->click(); }, b);
    } else if (w.kind == WidgetKind::Input) {
        // As in a form: done with the field (the text counts even unchanged),
        // on to the next control, and when that is the form's own button beside
        // it (the name panel's OK, not its way back) pressed, as Enter submits a form.
        const void* field = id_of(w);
        const engine::GameObject* form = w.object ? w.object->parent() : nullptr;
        commit_always_ = true;
        stop_editing(true);
        commit_always_ = false;
        int at = find_widget(layout_, field);
        if (at < 0) return;
        int next = cycle_focus(layout_, at, 1);
        set_focus(next);
        if (submits(layout_, next, form) && focus_index() == next) press(next);
    } else if (w.kind == WidgetKind::List && index == focus_index()) {
        // The entry is chosen by scrolling; a press goes on to what uses it (the ladder's Race!).
        set_focus(cycle_focus(layout_, index, 1));
    }
}

void PlayerSession::scroll_list(int index, int steps) {
    if (index < 0 || steps == 0) return;
    const Widget& w = layout_.widgets[static_cast<size_t>(index)];
    if (w.kind != WidgetKind::List) return;
    auto* l = static_cast<kits::CircularScrollList*>(w.component);
    run_game_code([&] { l->drag_by(steps); });
    // As the console says it: let go with this entry centred.
    if (l->centred_content()) record("drag " + l->game_object().path() + " " + std::to_string(l->centred));
}

void PlayerSession::close_ad(bool collect) {
    auto ad = adsdk::open_ad(world_);
    // In its first moment an ad takes no press: one meant for the screen below,
    // made as the ad came up, must not close it unseen.
    if (!ad || !closable(*ad)) return;
    // Collecting a reward not yet earned waits for the countdown: only closing gives it up.
    if (collect && ad->rewarded && ad->seconds_left > 0) return;
    bool watched = ad->seconds_left <= 0;
    record(watched ? "ads finish" : "ads close");
    run_game_code([&] {
        if (watched) adsdk::finish_open_ad(world_);
        else adsdk::close_open_ad(world_);
    });
    hold_time();
}

// ---- focus and typing ----

int PlayerSession::focus_index() const { return find_widget(layout_, focus_); }

const Widget* PlayerSession::focused() const {
    int i = focus_index();
    return i >= 0 ? &layout_.widgets[static_cast<size_t>(i)] : nullptr;
}

void PlayerSession::set_focus(int index) {
    const void* id = index >= 0 ? id_of(layout_.widgets[static_cast<size_t>(index)]) : nullptr;
    if (id == focus_ && (editing_ || index < 0)) return;
    if (editing_ && id != editing_) {
        // Finishing the typing runs game code, which may change the screen.
        stop_editing(true);
        index = find_widget(layout_, id);
        if (!reachable(layout_, index)) return;
    }
    if (id != focus_) aimed_ = nullptr;
    focus_ = id;
    const engine::GameObject* object = index >= 0 ? layout_.widgets[static_cast<size_t>(index)].object : nullptr;
    focus_screen_ = object ? object->parent() : nullptr;
    if (index >= 0 && layout_.widgets[static_cast<size_t>(index)].kind == WidgetKind::Input && !editing_) {
        editing_ = id;
        const auto* field = static_cast<engine::InputField*>(layout_.widgets[static_cast<size_t>(index)].component);
        typed_ = field->text.empty() ? menu_notes_.opening_text(world_, field) : field->text;
    }
}

// Ends typing; `commit` hands the text to the field as the player finishing
// would, when it changed (or the player said it is done).
void PlayerSession::stop_editing(bool commit) {
    const void* field = editing_;
    editing_ = nullptr;
    if (!commit || !field) return;
    int i = find_widget(layout_, field);
    if (i < 0 || layout_.widgets[static_cast<size_t>(i)].kind != WidgetKind::Input) return;
    auto* f = static_cast<engine::InputField*>(layout_.widgets[static_cast<size_t>(i)].component);
    if (f->text == typed_ && !commit_always_) return;
    record("type " + f->game_object().path() + " " + console_string(typed_));
    run_game_code([&] { f->type(typed_); });
}

void PlayerSession::type_text(std::string_view utf8) {
    if (covering(situation()) != Reach::Screen || !editing_) return;
    int i = find_widget(layout_, editing_);
    if (i < 0 || layout_.widgets[static_cast<size_t>(i)].kind != WidgetKind::Input) return;
    auto* f = static_cast<engine::InputField*>(layout_.widgets[static_cast<size_t>(i)].component);
    for (size_t at = 0; at < utf8.size();) {
        char32_t c = engine::utf8_next(utf8, at);
        if (f->character_limit > 0 && engine::utf8_length(typed_) >= static_cast<size_t>(f->character_limit)) return;
        engine::utf8_append(typed_, c);
    }
}

// ---- the pointer ----

void PlayerSession::pointer_down(float x, float y) {
    if (covering(situation()) != Reach::Screen) return;
    int i = widget_at(layout_, cell(x), cell(y));
    if (i < 0) return;
    const void* id = id_of(layout_.widgets[static_cast<size_t>(i)]);
    set_focus(i);
    i = find_widget(layout_, id);  // finishing an edit may have changed the screen
    if (i < 0 || focus_ != id) return;
    pressed_ = hover_ = id;
    if (layout_.widgets[static_cast<size_t>(i)].kind == WidgetKind::List) {
        dragging_ = id;
        drag_start_x_ = x;
        drag_steps_ = 0;
    }
}

void PlayerSession::pointer_move(float x, float y) {
    if (covering(situation()) != Reach::Screen) return;
    int i = widget_at(layout_, cell(x), cell(y));
    hover_ = i >= 0 ? id_of(layout_.widgets[static_cast<size_t>(i)]) : nullptr;
    if (!dragging_) return;
    // Dragging the list to the left brings the entries on its right to the middle.
    int steps = static_cast<int>((drag_start_x_ - x) / kDragCellsPerEntry);
    if (steps == drag_steps_) return;
    int by = steps - drag_steps_;
    drag_steps_ = steps;
    scroll_list(find_widget(layout_, dragging_), by);
}

void PlayerSession::pointer_up(float x, float y) {
    const void* down_on = pressed_;
    bool was_drag = dragging_ && drag_steps_ != 0;
    pressed_ = dragging_ = nullptr;
    if (!down_on || covering(situation()) != Reach::Screen) return;
    int i = widget_at(layout_, cell(x), cell(y));
    if (i < 0 || id_of(layout_.widgets[static_cast<size_t>(i)]) != down_on) return;  // let go elsewhere: no press
    const Widget& w = layout_.widgets[static_cast<size_t>(i)];
    if (w.kind == WidgetKind::Button) press(i);
    else if (w.kind == WidgetKind::List && !was_drag)
        // A click on a list's left or right half steps it that way.
        scroll_list(i, x < static_cast<float>(w.rect.x) + static_cast<float>(w.rect.w) / 2 ? -1 : 1);
}

void PlayerSession::press_at(float x, float y) {
    pointer_down(x, y);
    pointer_up(x, y);
    hover_ = nullptr;  // a click without a pointer to follow it
}

void PlayerSession::wheel(int steps) {
    if (covering(situation()) != Reach::Screen || steps == 0) return;
    int i = find_widget(layout_, hover_);
    if (i < 0 || layout_.widgets[static_cast<size_t>(i)].kind != WidgetKind::List) i = focus_index();
    scroll_list(i, steps > 0 ? 1 : -1);
}

// ---- what is shown ----

Situation PlayerSession::situation() const {
    Situation s;
    s.asking = asking_;
    s.too_small = too_small_;
    s.help = showing_help_;
    const auto ad = adsdk::open_ad(world_);
    s.ad_open = ad.has_value();
    s.ad_closable = ad && closable(*ad);
    const Widget* w = focused();
    s.editing = editing_ != nullptr && w && w->kind == WidgetKind::Input;
    s.racing = racing_now();
    s.race_paused = paused();
    // A finished race has nothing left to pause, and the intro does not pause.
    s.can_pause = !in_intro() && ((has_race_ && race_.state != racekit::RaceState::Complete) || pause_control() >= 0);
    s.intro = in_intro();
    s.on_list = w && w->kind == WidgetKind::List;
    s.notice = !calls_.store_notice().empty();
    s.can_move = !layout_.focus.empty();
    s.has_back = back_control(layout_) >= 0;
    return s;
}

Shown PlayerSession::shown() const {
    Shown s;
    s.layout = &layout_;
    s.focus = focus_index();
    s.hover = find_widget(layout_, hover_);
    s.pressed = hover_ == pressed_ ? find_widget(layout_, pressed_) : -1;
    s.editing = find_widget(layout_, editing_);
    s.typed = typed_;
    s.popup = popup_;
    s.card = card_for(s.hover >= 0 ? s.hover : s.focus);
    s.race = has_race_ ? &race_ : nullptr;
    s.result = has_result_ ? &result_ : nullptr;
    s.ad = adsdk::open_ad(world_);
    s.question = asking_;
    s.question_text = question_;
    s.message = calls_.line();
    s.notice = calls_.store_notice();
    s.throttle = controls_.throttle;
    s.time_scale = world_.time_scale();
    s.situation = situation();
    return s;
}

const Layout* PlayerSession::card_for(int index) const {
    if (index != card_for_ || card_layout_ != layouts_) {
        card_ = menu_notes_.focus_card(world_, layout_, index);
        card_for_ = index;
        card_layout_ = layouts_;
    }
    return card_.widgets.empty() ? nullptr : &card_;
}

// ---- the record ----

void PlayerSession::record(const std::string& line) {
    if (record_) record_->line(line);
}

// The bike's controls as the console sets them, written when they change.
void PlayerSession::record_controls() {
    if (!record_) return;
    const auto& in = world_.input();
    struct Control {
        const char* name;
        float now;
        float& written;
    } controls[] = {{"throttle", in.throttle(), recorded_.throttle},
                    {"brake", in.brake(), recorded_.brake},
                    {"steer", in.steer(), recorded_.steer}};
    for (auto& c : controls) {
        if (c.now == c.written) continue;
        c.written = c.now;
        char line[64];
        std::snprintf(line, sizeof line, "input %s %.9g", c.name, static_cast<double>(c.now));
        record(line);
    }
}

}  // namespace frontend
