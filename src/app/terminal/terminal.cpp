#include "app/terminal/terminal.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/frontend/player_session.h"
#include "app/frontend/session_record.h"
#include "app/session_end.h"
#include "app/stop_signals.h"
#include "app/terminal/key_map.h"
#include "app/terminal/popup_fit.h"
#include "app/terminal/screen.h"
#include "app/terminal/terminal_check.h"
#include "platform/adsdk/ad_presenter.h"
#include "platform/engine/utf8.h"
#include "platform/engine/world.h"

namespace app {
namespace {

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
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) std::signal(sig, on_crash_signal);
}

// Tests may run the clock faster than real time; players never see this.
int time_warp() {
    const char* v = std::getenv("THROTTLE_TIME_WARP");
    if (!v) return 1;
    int n = std::atoi(v);
    return n < 1 ? 1 : (n > 50 ? 50 : n);
}

// Milliseconds until `due`, rounded up: a wait that ends early would only spin.
int ms_until(std::chrono::steady_clock::time_point due) {
    auto left = due - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

// A key or a click, as the player session takes it.
void handle(frontend::PlayerSession& session, terminal::KeyRide& ride, const terminal::InputEvent& in, bool& repaint) {
    using terminal::Action;
    if (in.click) {
        // Where the popup was drawn, fitted to its text, to the scene's own grid.
        auto [x, y] = terminal::scene_cell(session.layout(), terminal::drawn_layout(session.layout()), in.x, in.y);
        session.press_at(static_cast<float>(x), static_cast<float>(y));
        return;
    }
    if (in.key.key == terminal::Key::None) return;
    Action a = terminal::map_key(in.key, session.situation());
    switch (a) {
        case Action::Redraw: repaint = true; break;
        case Action::TypeChar: {
            std::string text;
            engine::utf8_append(text, in.key.ch);
            session.type_text(text);
            break;
        }
        case Action::ThrottleUp:
        case Action::ThrottleDown:
        case Action::Brake:
        case Action::SteerLeft:
        case Action::SteerRight: session.ride(ride.press(a, session.world().fps(), session.controls())); break;
        default: session.act(terminal::intent_of(a)); break;
    }
}

// The frame clock: real time, frames at the game's rate; between frames the
// process sleeps in the key wait until a key comes or the next frame is due.
int run(engine::World& world, frontend::SessionRecord* record) {
    adsdk::AdPresenter presenter;
    adsdk::set_ad_presenter(world, &presenter);
    frontend::PlayerSession session(world, "terminal", record);
    terminal::KeyRide ride;
    const int warp = time_warp();
    const auto period = std::chrono::nanoseconds(1'000'000'000LL / world.fps());
    auto next = std::chrono::steady_clock::now();
    terminal::draw(session.shown());
    while (!session.wants_quit() && !world.quit_requested() && !app::stop_signal()) {
        auto now = std::chrono::steady_clock::now();
        if (now >= next) {
            // Never try to catch up more than a few frames after a stall.
            if (now - next > period * 5) next = now;
            session.set_too_small(terminal::too_small());
            for (int i = warp * session.frames_per_tick(); i > 0; --i) {
                session.ride(ride.frame(session.controls()));
                session.step_frame();
            }
            next += period;
            if (session.take_changed()) terminal::draw(session.shown());
        }
        auto in = terminal::read_input(ms_until(next));
        bool any = false, repaint = false;
        while (in && !session.wants_quit()) {
            in->x -= terminal::origin_x();
            in->y -= terminal::origin_y();
            handle(session, ride, *in, repaint);
            any = true;
            in = terminal::read_input(0);
        }
        if (any) {
            if (repaint) terminal::force_redraw();
            session.take_changed();
            terminal::draw(session.shown());
        }
    }
    adsdk::set_ad_presenter(world, nullptr);
    return 0;
}

}  // namespace

int play_in_terminal(const GameOptions& options) {
    if (auto why = terminal::unusable_terminal()) {
        std::fprintf(stderr, "throttle: %s; play in a terminal such as xterm, or drive the game with `throttle console`\n",
                     why->c_str());
        return 2;
    }
    GameOptions opts = options;
    frontend::SessionRecord record;
    frontend::SessionRecord::choose_seed(opts);
    Game game(opts);
    if (!opts.record.empty()) {
        // The store as it is before the first scene's hooks run.
        std::string why;
        if (!record.open(game.options(), game.world(), why)) {
            std::fprintf(stderr, "throttle: %s\n", why.c_str());
            return 2;
        }
    }
    game.start();
    install_handlers();
    terminal::start_screen();
    int rc = 0;
    try {
        rc = run(game.world(), record.is_open() ? &record : nullptr);
    } catch (...) {
        terminal::end_screen();
        game.shutdown();
        throw;
    }
    terminal::end_screen();
    record.close();
    return end_session(game, rc);
}

}  // namespace app
