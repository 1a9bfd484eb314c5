#include "app/terminal/terminal.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "app/terminal/key_map.h"
#include "app/terminal/layout.h"
#include "app/terminal/screen.h"
#include "platform/adsdk/ad_presenter.h"
#include "platform/engine/widgets.h"
#include "platform/kits/circular_scroll_list.h"
#include "platform/racing/race_view.h"
#include "platform/store/preference_store.h"

namespace app {
namespace {

using terminal::Action;
using terminal::Key;
using terminal::Widget;
using terminal::WidgetKind;

volatile std::sig_atomic_t g_stop_signal = 0;

void on_stop_signal(int sig) { g_stop_signal = sig; }

// A crash: give the player their terminal back, then die as the signal asks.
void on_crash_signal(int sig) {
    terminal::end_screen();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void install_handlers() {
    static bool once = false;
    if (!once) std::atexit(terminal::end_screen);
    once = true;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, on_stop_signal);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) std::signal(sig, on_crash_signal);
}

// Tests may run the clock faster than real time; players never see this.
int time_warp() {
    const char* v = std::getenv("THROTTLE_TIME_WARP");
    if (!v) return 1;
    int n = std::atoi(v);
    return n < 1 ? 1 : (n > 50 ? 50 : n);
}

bool says(const Widget& w, const char* word) {
    std::string caption = w.text, name = w.object ? w.object->name() : "";
    for (auto* s : {&caption, &name})
        for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return caption.find(word) != std::string::npos || name.find(word) != std::string::npos;
}

class Player {
public:
    explicit Player(Game& game) : game_(game), world_(game.world()) {}

    int run() {
        adsdk::AdPresenter presenter;
        adsdk::set_ad_presenter(world_, &presenter);
        const int warp = time_warp();
        const auto period = std::chrono::nanoseconds(1'000'000'000LL / world_.fps());
        auto next = std::chrono::steady_clock::now();
        relayout();
        redraw();
        while (!quit_ && !world_.quit_requested() && !g_stop_signal) {
            auto now = std::chrono::steady_clock::now();
            if (now >= next) {
                // Never try to catch up more than a few frames after a stall.
                if (now - next > period * 5) next = now;
                for (int i = 0; i < warp; ++i) step_frame();
                next += period;
                relayout();
                redraw();
            }
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
            auto in = terminal::read_input(static_cast<int>(std::max<int64_t>(0, wait.count())));
            while (in) {
                handle(*in);
                if (quit_) break;
                in = terminal::read_input(0);
            }
        }
        adsdk::set_ad_presenter(world_, nullptr);
        return 0;
    }

private:
    void step_frame() {
        if (world_.scene_name() != scene_) {
            scene_ = world_.scene_name();
            throttle_ = 1;
            focus_ = nullptr;
            stop_editing(false);
        }
        world_.input().set_throttle(throttle_);
        world_.frame();
        world_.log().take();
    }

    void relayout() {
        layout_ = terminal::lay_out(world_);
        has_race_ = racing::read_race_view(world_, race_);
        int top = terminal::top_panel(layout_);
        const void* top_object = top >= 0 ? layout_.widgets[static_cast<size_t>(top)].object : nullptr;
        if (top_object != top_panel_) {
            // A panel came up (or went): the focus goes to what is now on top.
            top_panel_ = top_object;
            if (editing_) stop_editing(false);
            focus_ = nullptr;
        }
        int f = terminal::find_widget(layout_, focus_);
        if (f < 0 || std::find(layout_.focus.begin(), layout_.focus.end(), f) == layout_.focus.end()) {
            // The focused control went away (a panel closed, a screen changed).
            if (editing_) stop_editing(false);
            set_focus(terminal::initial_focus(layout_));
        }
    }

    int focus_index() const { return terminal::find_widget(layout_, focus_); }
    const Widget* focused() const {
        int i = focus_index();
        return i >= 0 ? &layout_.widgets[static_cast<size_t>(i)] : nullptr;
    }
    static const void* id_of(const Widget& w) { return w.component ? static_cast<const void*>(w.component) : w.object; }

    void set_focus(int index) {
        const void* id = index >= 0 ? id_of(layout_.widgets[static_cast<size_t>(index)]) : nullptr;
        if (id == focus_ && (editing_ || index < 0)) return;
        if (editing_ && id != editing_) stop_editing(true);
        focus_ = id;
        if (index >= 0 && layout_.widgets[static_cast<size_t>(index)].kind == WidgetKind::Input && !editing_) {
            auto* field = static_cast<engine::InputField*>(layout_.widgets[static_cast<size_t>(index)].component);
            editing_ = field;
            typed_ = field->text;
        }
    }

    // Ends typing; `commit` hands the text to the field as the player finishing would.
    void stop_editing(bool commit) {
        const void* field = editing_;
        editing_ = nullptr;
        if (!commit || !field) return;
        int i = terminal::find_widget(layout_, field);
        if (i < 0) return;
        auto* f = static_cast<engine::InputField*>(layout_.widgets[static_cast<size_t>(i)].component);
        if (f->text != typed_ || commit_always_) run_game_code([&] { f->type(typed_); });
    }

    template <class F>
    void run_game_code(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            world_.log().error(std::string("terminal: ") + e.what());
        }
        world_.flush_destroyed();
        game_.store().commit();
        relayout();
    }

    bool racing_now() const {
        if (!has_race_ || race_.state != racing::RaceState::Racing) return false;
        for (const auto& r : race_.racers)
            if (r.player && r.finished) return false;
        return true;
    }

    terminal::KeyContext context() const {
        terminal::KeyContext c;
        c.asking_quit = asking_quit_;
        c.ad_open = adsdk::open_ad(world_).has_value();
        c.race_scene = has_race_;
        c.racing = racing_now();
        c.race_paused = has_race_ && race_.state == racing::RaceState::Paused;
        const Widget* w = focused();
        c.editing = editing_ != nullptr && w && w->kind == WidgetKind::Input;
        c.on_list = w && w->kind == WidgetKind::List;
        return c;
    }

    void press_focused() {
        const Widget* w = focused();
        if (!w) return;
        if (w->kind == WidgetKind::Button) {
            auto* b = static_cast<engine::Button*>(w->component);
            run_game_code([&] { b->click(); });
        } else if (w->kind == WidgetKind::Input) {
            const void* field = focus_;
            commit_always_ = true;
            stop_editing(true);
            commit_always_ = false;
            // As in a form: done with the field, on to the next control.
            int at = terminal::find_widget(layout_, field);
            if (at >= 0) {
                int next = terminal::cycle_focus(layout_, at, 1);
                focus_ = next >= 0 ? id_of(layout_.widgets[static_cast<size_t>(next)]) : nullptr;
            }
        }
    }

    void scroll_list(int steps) {
        const Widget* w = focused();
        if (!w || w->kind != WidgetKind::List) return;
        auto* l = static_cast<kits::CircularScrollList*>(w->component);
        run_game_code([&] { l->drag_by(steps); });
    }

    // The race's pause control: the button that says pause (or resume while paused).
    void press_pause() {
        int best = -1;
        for (int i = 0; i < static_cast<int>(layout_.widgets.size()); ++i) {
            const Widget& w = layout_.widgets[static_cast<size_t>(i)];
            if (w.kind != WidgetKind::Button || !w.usable) continue;
            bool paused = has_race_ && race_.state == racing::RaceState::Paused;
            if (says(w, "pause") || (paused && (says(w, "resume") || says(w, "continue")))) best = i;
        }
        if (best < 0) return;
        auto* b = static_cast<engine::Button*>(layout_.widgets[static_cast<size_t>(best)].component);
        run_game_code([&] { b->click(); });
    }

    void press_at(int x, int y) {
        int i = terminal::widget_at(layout_, x - terminal::origin_x(), y - terminal::origin_y());
        if (i < 0) return;
        set_focus(i);
        const Widget& w = layout_.widgets[static_cast<size_t>(i)];
        if (w.kind == WidgetKind::List) scroll_list(x - terminal::origin_x() < w.rect.x + w.rect.w / 2 ? -1 : 1);
        else if (w.kind == WidgetKind::Button) press_focused();
    }

    void handle(const terminal::InputEvent& in) {
        if (in.click) {
            if (!asking_quit_ && !adsdk::open_ad(world_)) press_at(in.x, in.y);
            redraw();
            return;
        }
        const terminal::KeyPress& k = in.key;
        if (k.key == Key::None) return;
        Action a = terminal::map_key(k, context());
        switch (a) {
            case Action::FocusUp: set_focus(terminal::move_focus(layout_, focus_index(), terminal::Direction::Up)); break;
            case Action::FocusDown: set_focus(terminal::move_focus(layout_, focus_index(), terminal::Direction::Down)); break;
            case Action::FocusLeft: set_focus(terminal::move_focus(layout_, focus_index(), terminal::Direction::Left)); break;
            case Action::FocusRight: set_focus(terminal::move_focus(layout_, focus_index(), terminal::Direction::Right)); break;
            case Action::FocusNext: set_focus(terminal::cycle_focus(layout_, focus_index(), 1)); break;
            case Action::FocusPrev: set_focus(terminal::cycle_focus(layout_, focus_index(), -1)); break;
            case Action::Press: press_focused(); break;
            case Action::ListLeft: scroll_list(-1); break;
            case Action::ListRight: scroll_list(1); break;
            case Action::Back: {
                int b = terminal::back_control(layout_);
                if (b >= 0) {
                    if (editing_) stop_editing(true);
                    set_focus(b);
                    press_focused();
                }
                break;
            }
            case Action::AskQuit: asking_quit_ = true; break;
            case Action::ConfirmQuit: quit_ = true; break;
            case Action::CancelQuit: asking_quit_ = false; break;
            case Action::ThrottleUp: throttle_ = std::min(1.0f, throttle_ + 0.25f); break;
            case Action::ThrottleDown: throttle_ = std::max(0.0f, throttle_ - 0.25f); break;
            case Action::Pause: press_pause(); break;
            case Action::TypeChar: type_char(k.ch); break;
            case Action::Erase:
                if (!typed_.empty()) typed_.pop_back();
                break;
            case Action::CloseAd: close_ad(); break;
            case Action::Redraw: terminal::force_redraw(); break;
            case Action::None: break;
        }
        redraw();
    }

    void type_char(char c) {
        const Widget* w = focused();
        if (!w || w->kind != WidgetKind::Input) return;
        auto* f = static_cast<engine::InputField*>(w->component);
        if (f->characterLimit > 0 && typed_.size() >= static_cast<size_t>(f->characterLimit)) return;
        typed_ += c;
    }

    void close_ad() {
        auto ad = adsdk::open_ad(world_);
        if (!ad) return;
        run_game_code([&] {
            if (ad->seconds_left <= 0) adsdk::finish_open_ad(world_);
            else adsdk::close_open_ad(world_);
        });
    }

    void redraw() {
        terminal::Frame f;
        f.layout = &layout_;
        f.focus = focus_index();
        f.editing = editing_ ? terminal::find_widget(layout_, editing_) : -1;
        f.edit_text = typed_;
        f.race = has_race_ ? &race_ : nullptr;
        f.throttle = throttle_;
        f.time_scale = world_.time_scale();
        f.ad = adsdk::open_ad(world_);
        f.asking_quit = asking_quit_;
        terminal::KeyContext c = context();
        f.help = terminal::help_line(c.racing, c.race_scene, c.editing, c.on_list, c.ad_open,
                                     terminal::back_control(layout_) >= 0);
        terminal::draw(f);
    }

    Game& game_;
    engine::World& world_;
    terminal::Layout layout_;
    racing::RaceView race_;
    bool has_race_ = false;
    const void* focus_ = nullptr;    // the focused widget's component (or panel object)
    const void* editing_ = nullptr;  // the input field being typed into
    const void* top_panel_ = nullptr;
    std::string typed_;
    bool commit_always_ = false;
    bool asking_quit_ = false;
    bool quit_ = false;
    float throttle_ = 1;
    std::string scene_;
};

}  // namespace

int play_in_terminal(const GameOptions& options) {
    Game game(options);
    game.start();
    install_handlers();
    terminal::start_screen();
    int rc = 0;
    try {
        Player player(game);
        rc = player.run();
    } catch (...) {
        terminal::end_screen();
        game.shutdown();
        throw;
    }
    terminal::end_screen();
    game.shutdown();
    if (g_stop_signal) {
        int sig = g_stop_signal;
        std::fprintf(stderr, "throttle: stopped by signal %d; progress saved\n", sig);
        return 128 + sig;
    }
    return rc;
}

}  // namespace app
