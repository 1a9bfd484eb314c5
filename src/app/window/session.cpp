#include "app/window/session.h"

#include <algorithm>

#include "app/window/ad_painter.h"
#include "app/window/text.h"
#include "platform/engine/widgets.h"
#include "platform/engine/world.h"
#include "platform/kits/circular_scroll_list.h"

namespace window {
namespace {

using frontend::Widget;
using frontend::WidgetKind;

const void* id_of(const Widget& w) { return w.component ? static_cast<const void*>(w.component) : w.object; }

bool reachable(const frontend::Layout& l, int index) {
    return index >= 0 && std::find(l.focus.begin(), l.focus.end(), index) != l.focus.end();
}

size_t characters(std::string_view s) {
    size_t n = 0;
    for (size_t at = 0; at < s.size(); ++n) next_code_point(s, at);
    return n;
}

// A drag moves a list one entry for this many cells of pointer travel.
constexpr float kDragCellsPerEntry = 6;

}  // namespace

Session::Session(engine::World& world) : world_(world), calls_(world, "window"), scene_(world.scene_name()) {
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

// A full-screen ad covers the game as on a phone, where the game stands still
// behind it: game time stops while it is up (its own clock is real time).
void Session::hold_time_for_ads() {
    bool ad = adsdk::open_ad(world_).has_value();
    if (ad && !ad_hold_.held()) ad_hold_ = world_.hold_time("window: full-screen ad");
    else if (!ad && ad_hold_.held()) ad_hold_.release();
}

void Session::step_frame(const RideControls& controls) {
    hold_time_for_ads();
    RideControls c = racing_now() ? controls : RideControls{};
    world_.input().set_throttle(c.throttle);
    world_.input().set_brake(c.brake);
    world_.input().set_steer(c.steer);
    world_.frame();
    calls_.tick();
    if (world_.scene_name() != scene_) {
        scene_ = world_.scene_name();
        focus_ = hover_ = pressed_ = dragging_ = top_panel_ = nullptr;
        stop_editing(false);
        menu_notes_.find(world_);
    }
    relayout();
    open_screen();
}

void Session::relayout() {
    layout_ = frontend::lay_out(world_);
    menu_notes_.apply(world_, layout_);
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

int Session::index_of(const void* id) const { return frontend::find_widget(layout_, id); }

const Widget* Session::widget(const void* id) const {
    int i = index_of(id);
    return i >= 0 ? &layout_.widgets[static_cast<size_t>(i)] : nullptr;
}

bool Session::racing_now() const {
    if (!has_race_ || race_.state != racing::RaceState::Racing) return false;
    for (const auto& r : race_.racers)
        if (r.player && r.finished) return false;
    return true;
}

void Session::set_focus(int index) {
    const void* id = index >= 0 ? id_of(layout_.widgets[static_cast<size_t>(index)]) : nullptr;
    if (id == focus_ && (editing_ || index < 0)) return;
    if (editing_ && id != editing_) {
        // Finishing the typing runs game code, which may change the screen.
        stop_editing(true);
        index = index_of(id);
        if (!reachable(layout_, index)) return;
    }
    focus_ = id;
    if (index >= 0 && layout_.widgets[static_cast<size_t>(index)].kind == WidgetKind::Input && !editing_) {
        editing_ = id;
        typed_ = static_cast<engine::InputField*>(layout_.widgets[static_cast<size_t>(index)].component)->text;
        SDL_StartTextInput();
    }
}

// Ends typing; `commit` hands the text to the field as the player finishing would.
void Session::stop_editing(bool commit) {
    const void* field = editing_;
    editing_ = nullptr;
    SDL_StopTextInput();
    const Widget* w = widget(field);
    if (!commit || !w || w->kind != WidgetKind::Input) return;
    auto* f = static_cast<engine::InputField*>(w->component);
    run_game_code([&] { f->type(typed_); });
}

void Session::press(int index) {
    if (index < 0) return;
    const Widget& w = layout_.widgets[static_cast<size_t>(index)];
    if (w.kind == WidgetKind::Button) {
        auto* b = static_cast<engine::Button*>(w.component);
        run_game_code([&] { b->click(); }, b);
    } else if (w.kind == WidgetKind::Input && editing_ == id_of(w)) {
        // As in a form: done with the field, on to the next control.
        const void* field = editing_;
        stop_editing(true);
        int at = index_of(field);
        if (at >= 0) set_focus(frontend::cycle_focus(layout_, at, 1));
    }
}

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
    return std::max(pause, resume);
}

void Session::press_pause() { press(pause_control()); }

void Session::minimised() {
    if (racing_now()) press_pause();
}

RaceMoment Session::moment() const { return {world_.time_scale()}; }

std::optional<adsdk::OpenAd> Session::ad() const { return adsdk::open_ad(world_); }

void Session::close_ad(bool collect) {
    auto ad = adsdk::open_ad(world_);
    if (!ad) return;
    run_game_code([&] {
        if (collect && ad->seconds_left <= 0) adsdk::finish_open_ad(world_);
        else adsdk::close_open_ad(world_);
    });
    hold_time_for_ads();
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
    return s;
}

std::string_view Session::help() const {
    if (ad()) return "Esc close the ad   Enter collect a reward once earned";
    if (editing_) return "Type your text   Backspace erase   Enter done   Tab next   Esc back";
    if (racing_now()) return "Hold Up/W ride   Down/S brake   Left/Right steer   P or Esc pause";
    if (has_race_ && race_.state == racing::RaceState::Paused) return "Esc resume   Arrows/Tab move   Enter press";
    return "Mouse: click, drag and wheel   Keys: Arrows/Tab move   Enter press   Esc back   Ctrl+Q quit";
}

// ---- events ----

void Session::handle(const SDL_Event& e, const Grid& grid) {
    switch (e.type) {
        case SDL_KEYDOWN: key_down(e.key); break;
        case SDL_TEXTINPUT:
            if (editing_ && !ad()) type_text(e.text.text);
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

void Session::key_down(const SDL_KeyboardEvent& k) {
    SDL_Keycode key = k.keysym.sym;
    bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
    if ((k.keysym.mod & KMOD_CTRL) && key == SDLK_q) {
        quit_ = true;
        return;
    }
    if (ad()) return key_in_ad(key);
    if (editing_) return key_editing(key, shift);
    bool paused = has_race_ && race_.state == racing::RaceState::Paused;
    if (racing_now()) {
        // The arrows ride the bike; only the pause keys mean anything else.
        if (key == SDLK_p || key == SDLK_ESCAPE) press_pause();
        return;
    }
    if (paused && (key == SDLK_ESCAPE || key == SDLK_p)) return press_pause();
    int from = index_of(focus_);
    const Widget* focused = widget(focus_);
    bool on_list = focused && focused->kind == WidgetKind::List;
    switch (key) {
        case SDLK_UP: set_focus(frontend::move_focus(layout_, from, frontend::Direction::Up)); break;
        case SDLK_DOWN: set_focus(frontend::move_focus(layout_, from, frontend::Direction::Down)); break;
        case SDLK_LEFT:
            if (on_list) scroll_list(from, -1);
            else set_focus(frontend::move_focus(layout_, from, frontend::Direction::Left));
            break;
        case SDLK_RIGHT:
            if (on_list) scroll_list(from, 1);
            else set_focus(frontend::move_focus(layout_, from, frontend::Direction::Right));
            break;
        case SDLK_TAB: set_focus(frontend::cycle_focus(layout_, from, shift ? -1 : 1)); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: press(from); break;
        case SDLK_ESCAPE: press(frontend::back_control(layout_)); break;
        case SDLK_p: press_pause(); break;
        default: break;
    }
}

void Session::key_in_ad(SDL_Keycode key) {
    if (key == SDLK_ESCAPE) close_ad(false);
    else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) close_ad(true);
}

void Session::key_editing(SDL_Keycode key, bool shift) {
    int from = index_of(focus_);
    switch (key) {
        case SDLK_BACKSPACE: typed_.resize(without_last_character(typed_)); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: press(from); break;
        case SDLK_TAB: set_focus(frontend::cycle_focus(layout_, from, shift ? -1 : 1)); break;
        case SDLK_UP: set_focus(frontend::move_focus(layout_, from, frontend::Direction::Up)); break;
        case SDLK_DOWN: set_focus(frontend::move_focus(layout_, from, frontend::Direction::Down)); break;
        case SDLK_ESCAPE: {
            stop_editing(true);
            press(frontend::back_control(layout_));
            break;
        }
        default: break;
    }
}

void Session::type_text(std::string_view utf8) {
    const Widget* w = widget(editing_);
    if (!w || w->kind != WidgetKind::Input) return;
    auto* f = static_cast<engine::InputField*>(w->component);
    for (size_t at = 0; at < utf8.size();) {
        size_t start = at;
        next_code_point(utf8, at);
        if (f->characterLimit > 0 && characters(typed_) >= static_cast<size_t>(f->characterLimit)) return;
        typed_.append(utf8.substr(start, at - start));
    }
}

void Session::pointer_down(int x, int y, const Grid& grid) {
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
    if (!down_on || ad()) return;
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
    if (ad() || steps == 0) return;
    int i = index_of(hover_);
    if (i < 0 || layout_.widgets[static_cast<size_t>(i)].kind != WidgetKind::List) i = index_of(focus_);
    if (i >= 0 && layout_.widgets[static_cast<size_t>(i)].kind == WidgetKind::List) scroll_list(i, steps > 0 ? 1 : -1);
}

}  // namespace window
