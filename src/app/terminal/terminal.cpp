#include "app/terminal/terminal.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/session_end.h"
#include "app/stop_signals.h"
#include "app/terminal/screen.h"
#include "app/terminal/session.h"
#include "app/terminal/session_record.h"
#include "app/terminal/terminal_check.h"
#include "platform/adsdk/ad_presenter.h"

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

// The frame clock: real time, frames at the game's rate; between frames the
// process sleeps in the key wait until a key comes or the next frame is due.
int run(engine::World& world, terminal::SessionRecord* record) {
    adsdk::AdPresenter presenter;
    adsdk::set_ad_presenter(world, &presenter);
    terminal::Session session(world, record);
    const int warp = time_warp();
    const auto period = std::chrono::nanoseconds(1'000'000'000LL / world.fps());
    auto next = std::chrono::steady_clock::now();
    terminal::draw(session.frame());
    while (!session.wants_quit() && !world.quit_requested() && !app::stop_signal()) {
        auto now = std::chrono::steady_clock::now();
        if (now >= next) {
            // Never try to catch up more than a few frames after a stall.
            if (now - next > period * 5) next = now;
            session.set_too_small(terminal::too_small());
            for (int i = warp * session.frames_per_tick(); i > 0; --i) session.step_frame();
            next += period;
            if (session.take_changed()) terminal::draw(session.frame());
        }
        auto in = terminal::read_input(ms_until(next));
        bool any = false;
        while (in && !session.wants_quit()) {
            in->x -= terminal::origin_x();
            in->y -= terminal::origin_y();
            session.handle(*in);
            any = true;
            in = terminal::read_input(0);
        }
        if (any) {
            if (session.take_repaint()) terminal::force_redraw();
            session.take_changed();
            terminal::draw(session.frame());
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
    terminal::SessionRecord record;
    if (!opts.record.empty() && !opts.seed)
        opts.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Game game(opts);
    if (!opts.record.empty()) {
        // The store as it is before the first scene's hooks run.
        std::string said = "--seed " + std::to_string(*opts.seed) + " --fps " + std::to_string(opts.fps);
        if (!opts.scene.empty()) said += " --scene " + opts.scene;
        std::string why;
        if (!record.open(opts.record, game.world(), said, why)) {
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
