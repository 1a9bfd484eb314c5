#include "app/terminal/session.h"

#include <algorithm>
#include <cstdio>

#include "platform/adsdk/ad_presenter.h"
#include "platform/engine/utf8.h"
#include "platform/engine/widgets.h"
#include "platform/engine/world.h"
#include "platform/kits/circular_scroll_list.h"
#include "app/terminal/session_record.h"
#include "platform/store/preference_store.h"

namespace terminal {
namespace {

const void* id_of(const Widget& w) { return w.component ? static_cast<const void*>(w.component) : w.object; }

}  // namespace

Session::Session(engine::World& world, SessionRecord* record)
    : world_(world), record_(record), calls_(world, "terminal"), scene_load_(world.load_count()) {
    race_source_ = world_.find_component<racing::RaceViewSource>();
    menu_notes_.find(world_);
    relayout();
}

int Session::focus_index() const { return find_widget(layout_, focus_); }

// Game code run for the player; what it did is said on the message line.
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

void Session::record(const std::string& line) {
    if (record_) record_->line(line);
}

// The bike's controls as the console sets them, written when they change.
void Session::record_controls() {
    if (!record_) return;
    const auto& in = world_.input();
    struct Control {
        const char* name;
        float now;
        float& written;
    } controls[] = {{"throttle", in.throttle(), recorded_throttle_},
                    {"brake", in.brake(), recorded_brake_},
                    {"steer", in.steer(), recorded_steer_}};
    for (auto& c : controls) {
        if (c.now == c.written) continue;
        c.written = c.now;
        char line[64];
        std::snprintf(line, sizeof line, "input %s %.9g", c.name, static_cast<double>(c.now));
        record(line);
    }
}

// The game stands still behind what covers it, as on a phone: a full-screen ad
// (its own clock is real time), the quit question, and the "terminal too
// small" screen. Each takes a hold on game time while it is up.
void Session::hold_time() {
    struct Cover {
        bool up;
        engine::TimeHold& hold;
        const char* reason;
    } covers[] = {{adsdk::open_ad(world_).has_value(), ad_hold_, "terminal-ad"},
                  {asking_quit_ || asking_back_, quit_hold_, "terminal-question"},
                  {showing_help_, help_hold_, "terminal-help"},
                  {too_small_, small_hold_, "terminal-too-small"}};
    for (auto& c : covers) {
        if (c.up && !c.hold.held()) {
            c.hold = world_.hold_time(c.reason);
            record(std::string("hold ") + c.reason);
        } else if (!c.up && c.hold.held()) {
            c.hold.release();
            record(std::string("release ") + c.reason);
        }
    }
}

void Session::set_too_small(bool small) {
    too_small_ = small;
    hold_time();
}

void Session::step_frame() {
    hold_time();
    world_.input().set_throttle(throttle_);
    world_.input().set_brake(brake_frames_ > 0 ? 1.0f : 0.0f);
    world_.input().set_steer(steer_frames_ > 0 ? steer_ : 0.0f);
    record_controls();
    brake_frames_ = std::max(0, brake_frames_ - 1);
    steer_frames_ = std::max(0, steer_frames_ - 1);
    world_.frame();
    if (record_) record_->frame();
    calls_.tick();
    // A scene loaded again (a race restarted) is a new scene as much as another one.
    if (world_.load_count() != scene_load_) {
        // A new scene: a fresh start for the focus, and the throttle closed:
        // the player opens it.
        scene_load_ = world_.load_count();
        // Looked up once a scene: a search every frame would cost more than the frame.
        race_source_ = world_.find_component<racing::RaceViewSource>();
        menu_notes_.find(world_);
        throttle_ = 0;
        focus_ = nullptr;
        top_panel_ = focus_under_panel_ = lost_focus_ = nullptr;
        stop_editing(false);
    }
    // What the layout points at may have gone with the frame.
    relayout();
    open_screen();
}

void Session::relayout() {
    int had = focus_index();
    const engine::LayoutRect was = had >= 0 ? layout_.widgets[static_cast<size_t>(had)].rect : engine::LayoutRect{};
    frontend::Layout next = frontend::lay_out(world_);
    menu_notes_.apply(world_, next);
    // A screen that stands still is not drawn again: the terminal rests.
    bool said = calls_.take_changed();
    if (!(next == layout_) || said) changed_ = true;
    layout_ = std::move(next);
    has_race_ = race_source_.get() != nullptr;
    // The frame an ad goes is drawn too: else the ad stays on screen, and the
    // key the player presses to close it again lands on the menu behind.
    bool ad_up = adsdk::open_ad(world_).has_value();
    if (has_race_ || ad_up || ad_up != ad_was_up_) changed_ = true;
    ad_was_up_ = ad_up;
    if (has_race_) race_source_->fill_view(race_);
    has_result_ = has_race_ && frontend::read_race_result(world_, race_, result_);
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
    auto focusable = [&](int i) { return i >= 0 && std::find(layout_.focus.begin(), layout_.focus.end(), i) != layout_.focus.end(); };
    // A control that could not be pressed for a while (the free-coins button
    // while its ad runs) gets the focus back, unless the player moved it meanwhile.
    if (lost_focus_ && focus_ != stand_in_) lost_focus_ = nullptr;
    if (lost_focus_ && focusable(find_widget(layout_, lost_focus_))) {
        set_focus(find_widget(layout_, lost_focus_));
        lost_focus_ = nullptr;
    }
    int f = find_widget(layout_, focus_);
    if (!focusable(f)) {
        // The focused control went away (a panel closed, a screen changed). A
        // switch replaced by its other half in the same place keeps the focus.
        if (editing_) stop_editing(false);
        int twin = -1;
        for (int i : layout_.focus)
            if (focus_ && layout_.widgets[static_cast<size_t>(i)].rect == was) twin = i;
        lost_focus_ = twin < 0 ? focus_ : nullptr;
        set_focus(twin >= 0 ? twin : initial_focus(layout_));
        stand_in_ = focus_;
    }
}

const Widget* Session::focused() const {
    int i = focus_index();
    return i >= 0 ? &layout_.widgets[static_cast<size_t>(i)] : nullptr;
}

void Session::set_focus(int index) {
    const void* id = index >= 0 ? id_of(layout_.widgets[static_cast<size_t>(index)]) : nullptr;
    if (id == focus_ && (editing_ || index < 0)) return;
    if (editing_ && id != editing_) {
        // Finishing the typing runs game code, which may change the screen.
        stop_editing(true);
        index = find_widget(layout_, id);
        if (index < 0 || std::find(layout_.focus.begin(), layout_.focus.end(), index) == layout_.focus.end()) return;
    }
    focus_ = id;
    if (index >= 0 && layout_.widgets[static_cast<size_t>(index)].kind == WidgetKind::Input && !editing_) {
        auto* field = static_cast<engine::InputField*>(layout_.widgets[static_cast<size_t>(index)].component);
        editing_ = field;
        typed_ = field->text;
    }
}

// Ends typing; `commit` hands the text to the field as the player finishing would.
void Session::stop_editing(bool commit) {
    const void* field = editing_;
    editing_ = nullptr;
    if (!commit || !field) return;
    int i = find_widget(layout_, field);
    if (i < 0 || layout_.widgets[static_cast<size_t>(i)].kind != WidgetKind::Input) return;
    auto* f = static_cast<engine::InputField*>(layout_.widgets[static_cast<size_t>(i)].component);
    if (f->text != typed_ || commit_always_) {
        record("type " + f->game_object().path() + " " + console_string(typed_));
        run_game_code([&] { f->type(typed_); });
    }
}

bool Session::in_intro() const {
    return has_race_ && race_.state == racing::RaceState::StartingGrid && race_.countdown == racing::CountdownPhase::None;
}

int Session::frames_per_tick() {
    if (skipping_intro_ && !in_intro()) skipping_intro_ = false;
    return skipping_intro_ ? 10 : 1;
}

// The throttle is the player's from the countdown on (a rider revs on the line).
bool Session::racing_now() const {
    if (!has_race_) return false;
    bool counting = race_.state == racing::RaceState::StartingGrid && race_.countdown != racing::CountdownPhase::None;
    if (!counting && race_.state != racing::RaceState::Racing) return false;
    for (const auto& r : race_.racers)
        if (r.player && r.finished) return false;
    return true;
}

KeyContext Session::context() const {
    KeyContext c;
    c.asking_quit = asking_quit_ || asking_back_;
    c.ad_open = adsdk::open_ad(world_).has_value();
    // A finished race has nothing left to pause, and the intro does not pause.
    c.can_pause = !in_intro() && ((has_race_ && race_.state != racing::RaceState::Complete) || pause_control() >= 0);
    c.racing = racing_now();
    c.race_paused = has_race_ && race_.state == racing::RaceState::Paused;
    const Widget* w = focused();
    c.editing = editing_ != nullptr && w && w->kind == WidgetKind::Input;
    c.on_list = w && w->kind == WidgetKind::List;
    c.notice = !calls_.store_notice().empty();
    c.help = showing_help_;
    c.intro = in_intro();
    c.too_small = too_small_;
    return c;
}

void Session::press_focused() {
    const Widget* w = focused();
    if (!w) return;
    if (w->kind == WidgetKind::Button) {
        auto* b = static_cast<engine::Button*>(w->component);
        record("click " + b->game_object().path());
        run_game_code([&] { b->click(); }, b);
    } else if (w->kind == WidgetKind::Input) {
        const void* field = focus_;
        commit_always_ = true;
        stop_editing(true);
        commit_always_ = false;
        // As in a form: done with the field, on to the next control.
        int at = find_widget(layout_, field);
        if (at >= 0) set_focus(cycle_focus(layout_, at, 1));
    } else if (w->kind == WidgetKind::List) {
        // The entry is chosen by scrolling; Enter goes on to what uses it (the ladder's Race!).
        set_focus(cycle_focus(layout_, focus_index(), 1));
    }
}

void Session::press_back() {
    if (editing_) stop_editing(true);
    // Finishing the typing may have changed the screen: look again.
    int b = back_control(layout_);
    if (b < 0) return;
    set_focus(b);
    if (focus_index() == b) press_focused();
}

void Session::scroll_list(int steps) {
    const Widget* w = focused();
    if (!w || w->kind != WidgetKind::List) return;
    auto* l = static_cast<kits::CircularScrollList*>(w->component);
    run_game_code([&] { l->drag_by(steps); });
    // As the console says it: let go with this entry centred.
    if (l->centred_content()) record("drag " + l->game_object().path() + " " + std::to_string(l->centred));
}

// The pause control: the pause button, or the resume button while the race is paused.
int Session::pause_control() const {
    bool paused = has_race_ && race_.state == racing::RaceState::Paused;
    int pause = frontend::role_control(layout_, engine::ButtonRole::Pause);
    int resume = paused ? frontend::role_control(layout_, engine::ButtonRole::Resume) : -1;
    return std::max(pause, resume);
}

void Session::press_pause() {
    int best = pause_control();
    if (best < 0) return;
    auto* b = static_cast<engine::Button*>(layout_.widgets[static_cast<size_t>(best)].component);
    record("click " + b->game_object().path());
    run_game_code([&] { b->click(); }, b);
}

void Session::press_at(int x, int y) {
    int i = widget_at(layout_, x, y);
    if (i < 0) return;
    const Widget& target = layout_.widgets[static_cast<size_t>(i)];
    const void* id = id_of(target);
    int step = x < target.rect.x + target.rect.w / 2 ? -1 : 1;  // a list's left or right half
    set_focus(i);
    const Widget* w = focused();
    if (!w || id_of(*w) != id) return;  // finishing an edit changed the screen
    if (w->kind == WidgetKind::List) scroll_list(step);
    else if (w->kind == WidgetKind::Button) press_focused();
}

void Session::handle(const InputEvent& in) {
    if (in.click) {
        if (!asking_quit_ && !asking_back_ && !too_small_ && !adsdk::open_ad(world_)) press_at(in.x, in.y);
        return;
    }
    const KeyPress& k = in.key;
    if (k.key == Key::None) return;
    Action a = map_key(k, context());
    switch (a) {
        case Action::FocusUp: set_focus(move_focus(layout_, focus_index(), Direction::Up)); break;
        case Action::FocusDown: set_focus(move_focus(layout_, focus_index(), Direction::Down)); break;
        case Action::FocusLeft: set_focus(move_focus(layout_, focus_index(), Direction::Left)); break;
        case Action::FocusRight: set_focus(move_focus(layout_, focus_index(), Direction::Right)); break;
        case Action::FocusNext: set_focus(cycle_focus(layout_, focus_index(), 1)); break;
        case Action::FocusPrev: set_focus(cycle_focus(layout_, focus_index(), -1)); break;
        case Action::Press: press_focused(); break;
        case Action::ListLeft: scroll_list(-1); break;
        case Action::ListRight: scroll_list(1); break;
        case Action::Back: {
            if (back_control(layout_) < 0) break;
            // Some ways back lose something (the welcome gift comes with the first name): ask first.
            question_ = menu_notes_.ask_before_back(world_);
            if (question_.empty()) {
                press_back();
            } else {
                asking_back_ = true;
                hold_time();
            }
            break;
        }
        case Action::AskQuit: asking_quit_ = true; hold_time(); break;
        case Action::ConfirmQuit:
            if (asking_quit_) quit_ = true;
            if (asking_back_) {
                asking_back_ = false;
                hold_time();
                press_back();
            }
            break;
        case Action::CancelQuit:
            asking_quit_ = asking_back_ = false;
            hold_time();
            break;
        case Action::ThrottleUp: throttle_ = std::min(1.0f, throttle_ + 0.25f); break;
        case Action::ThrottleDown: throttle_ = std::max(0.0f, throttle_ - 0.25f); break;
        // A terminal tells of presses, not of keys held: each press is a moment's
        // input, and a held key's repeat strings them together.
        case Action::Brake: brake_frames_ = world_.fps() / 2; break;
        case Action::SteerLeft:
        case Action::SteerRight:
            steer_ = a == Action::SteerLeft ? 1.0f : -1.0f;
            steer_frames_ = world_.fps() / 4;
            break;
        case Action::Pause: press_pause(); break;
        case Action::TypeChar: type_char(k.ch); break;
        case Action::Erase: engine::utf8_pop_back(typed_); break;
        case Action::CloseAd: close_ad(false); break;
        case Action::CollectAd: close_ad(true); break;
        case Action::SkipIntro: skipping_intro_ = true; break;
        case Action::ShowHelp: showing_help_ = true; hold_time(); break;
        case Action::CloseHelp: showing_help_ = false; hold_time(); break;
        case Action::DismissNotice: calls_.dismiss_notice(); break;
        case Action::Redraw: repaint_ = true; break;
        case Action::None: break;
    }
}

void Session::type_char(char32_t c) {
    const Widget* w = focused();
    if (!w || w->kind != WidgetKind::Input) return;
    auto* f = static_cast<engine::InputField*>(w->component);
    if (f->characterLimit > 0 && engine::utf8_length(typed_) >= static_cast<size_t>(f->characterLimit)) return;
    engine::utf8_append(typed_, c);
}

void Session::close_ad(bool collect) {
    auto ad = adsdk::open_ad(world_);
    if (!ad) return;
    // Collecting a reward not yet earned waits for the countdown: only Esc (or x) gives it up.
    if (collect && ad->rewarded && ad->seconds_left > 0) return;
    record(ad->seconds_left <= 0 ? "ads finish" : "ads close");
    run_game_code([&] {
        if (ad->seconds_left <= 0) adsdk::finish_open_ad(world_);
        else adsdk::close_open_ad(world_);
    });
    hold_time();
}

Frame Session::frame() const {
    Frame f;
    f.layout = &layout_;
    f.card = menu_notes_.focus_card(world_, layout_, focus_index());
    f.focus = focus_index();
    f.editing = editing_ ? find_widget(layout_, editing_) : -1;
    f.edit_text = typed_;
    f.race = has_race_ ? &race_ : nullptr;
    f.result = has_result_ ? &result_ : nullptr;
    f.throttle = throttle_;
    f.time_scale = world_.time_scale();
    f.ad = adsdk::open_ad(world_);
    f.asking_quit = asking_quit_;
    f.question = asking_quit_ ? "Quit the game?" : asking_back_ ? question_ : "";
    f.showing_help = showing_help_;
    KeyContext c = context();
    f.help = help_line(c, !layout_.focus.empty(), back_control(layout_) >= 0);
    if (!calls_.line().empty()) f.message = " " + calls_.line();
    if (std::string_view notice = calls_.store_notice(); !notice.empty()) f.notice = " " + std::string(notice) + "  (x: dismiss)";
    return f;
}

}  // namespace terminal
