#include "app/window/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/console/console.h"
#include "app/session_end.h"
#include "app/stop_signals.h"
#include "app/window/frame_painter.h"
#include "app/window/key_map.h"
#include "app/frontend/player_session.h"
#include "app/frontend/session_record.h"
#include "app/window/event_map.h"
#include "app/window/redraw_watch.h"
#include "app/window/sdl_canvas.h"
#include "app/window/sound/game_sound.h"
#include "platform/adsdk/ad_presenter.h"
#include "platform/engine/world.h"
#include "platform/store/preference_store.h"
#include "progress/keys.h"

namespace window {
namespace {

constexpr int kStartWidth = 1280, kStartHeight = 720;

// The window says so when it cannot be had; main turns this into the message and exit status.
struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A null or empty SDL error becomes "unknown reason". The hint about DISPLAY is added only when
// neither variable has a value, so WAYLAND_DISPLAY alone is enough to leave it out.
std::string no_display_message(const char* sdl_error) {
    std::string why = sdl_error && *sdl_error ? sdl_error : "unknown reason";
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string where = (display && *display) || (wayland && *wayland) ? "" : " (DISPLAY is not set)";
    return "cannot open a window" + where + ": " + why + ". Play in the terminal instead: ./play --terminal";
}

// With no display to reach, SDL falls back to drawing into memory, where
// nobody sees the game: that is no window, unless SDL_VIDEODRIVER asked for it.
bool on_a_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// The display went away under a running game (the X server ended): the
// display library ends the process itself, so the game saves what it can and
// says how it stands on the way out.
std::atomic<bool> g_window_open{false};
std::atomic<store::PreferenceStore*> g_store{nullptr};
void on_exit_while_open() {
    if (!g_window_open.exchange(false)) return;
    store::PreferenceStore* s = g_store.exchange(nullptr);
    if (!s) return;
    app::save_and_say(*s, "the display went away");
}

class Screen {
public:
    Screen() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) throw NoDisplay(no_display_message(SDL_GetError()));
        if (!on_a_display()) {
            SDL_Quit();
            throw NoDisplay(no_display_message("no display answers"));
        }
        window_ = SDL_CreateWindow("Throttle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth, kStartHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) throw NoDisplay(no_display_message(SDL_GetError()));
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) throw NoDisplay(no_display_message(SDL_GetError()));
        SDL_RendererInfo info;
        vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        SDL_SetWindowMinimumSize(window_, 640, 360);
        text_ = std::make_unique<Text>(renderer_);
        canvas_ = std::make_unique<SdlCanvas>(renderer_, text_.get());
        painter_ = std::make_unique<FramePainter>(*canvas_);
        g_window_open = true;
        static bool once = false;
        if (!once) std::atexit(on_exit_while_open);
        once = true;
    }
    ~Screen() {
        g_window_open = false;
        painter_.reset();
        canvas_.reset();
        text_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    void paint(const frontend::PlayerSession& s, bool console, int question_hover = 0) {
        painter_->paint(s, console, SDL_GetTicks64(), question_hover);
    }
    void present() { SDL_RenderPresent(renderer_); }

    // The refresh the window is on, for pacing when presenting does not wait for it.
    int refresh_rate() const {
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
        return 60;
    }
    bool vsync() const { return vsync_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }
    void toggle_full_screen() {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // Waits (a second at most) for the display to give the window its new size, so the next frame fills it.
    void resize(int w, int h) {
        SDL_SetWindowSize(window_, w, h);
        for (int tries = 0; tries < 100; ++tries) {
            SDL_PumpEvents();
            int now_w = 0, now_h = 0;
            SDL_GetRendererOutputSize(renderer_, &now_w, &now_h);
            if (now_w == w && now_h == h) break;
            SDL_Delay(10);
        }
        SDL_PumpEvents();
    }

    // Saves what was painted last (before it is presented) as a PNG.
    bool shot(const std::string& path, std::string& why) {
        int w = 0, h = 0;
        // The size is asked in pixels of the renderer, which on a high-DPI display can exceed the
        // window's own size.
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        if (!s) {
            why = SDL_GetError();
            return false;
        }
        // The file is written only if the pixels were read. Both calls leave their reason in SDL's
        // error string, so one SDL_GetError serves either failure.
        bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0 &&
                  IMG_SavePNG(s, path.c_str()) == 0;
        if (!ok) why = SDL_GetError();
        SDL_FreeSurface(s);
        return ok;
    }

    const Grid grid() const { return painter_->grid(); }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<Text> text_;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<FramePainter> painter_;
};

// F12: the window as it is now, saved beside where the game was started.
void save_shot(Screen& screen, frontend::PlayerSession& session) {
    char name[64];
    std::snprintf(name, sizeof name, "throttle-%llu.png", static_cast<unsigned long long>(std::time(nullptr)));
    screen.paint(session, false);
    std::string why;
    session.say(screen.shot(name, why) ? std::string("Saved ") + name : "Could not save a shot: " + why);
}

bool is_window_event(const SDL_Event& e, Uint32 type) { return e.type == SDL_WINDOWEVENT && e.window.event == type; }
// F11, or Alt+Enter (which is then no Enter for the game).
bool is_full_screen_toggle(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode k = e.key.keysym.sym;
    return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0);
}
// The view's way up, kept for the next runs; the player is told which it is now.
void toggle_heading_up(frontend::PlayerSession& session) {
    store::PreferenceStore& prefs = session.world().store();
    const bool on = progress::keys::WindowHeadingUp.read(prefs) != 1;
    progress::keys::WindowHeadingUp.write(prefs, on ? 1 : 0);
    session.say(on ? "View: your heading up" : "View: north up");
}
bool is_ctrl_q(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL) != 0;
}

// ---- playing ----

// Typing goes to the window's text input (an input method may compose it) only while a field is edited.
void follow_typing(bool editing, bool& typing) {
    if (editing == typing) return;
    typing = editing;
    if (typing) SDL_StartTextInput();
    else SDL_StopTextInput();
}

int play(app::Game& game, Screen& screen, sound::GameSound& sound, frontend::SessionRecord* record) {
    engine::World& world = game.world();
    adsdk::AdPresenter presenter;
    adsdk::set_ad_presenter(world, &presenter);
    frontend::PlayerSession session(world, "window", record);
    EventMap events;
    SDL_GameController* pad = nullptr;
    const Uint64 hz = SDL_GetPerformanceFrequency();
    const Uint64 period = hz / static_cast<Uint64>(world.fps());
    Uint64 last = SDL_GetPerformanceCounter(), owed = 0;
    bool minimised = false, quit = false, typing = true;
    follow_typing(false, typing);
    RedrawWatch redraw;
    while (!quit && !session.wants_quit() && !world.quit_requested() && !app::stop_signal()) {
        SDL_Event e;
        // Minimised, nothing runs: wait for the window to come back (or a stop signal).
        bool got = minimised ? SDL_WaitEventTimeout(&e, 200) == 1 : SDL_PollEvent(&e) == 1;
        const bool input = got;
        while (got) {
            if (e.type == SDL_QUIT) quit = true;
            else if (is_full_screen_toggle(e)) screen.toggle_full_screen();
            else if (is_window_event(e, SDL_WINDOWEVENT_MINIMIZED)) {
                minimised = true;
                session.minimised();
            } else if (is_window_event(e, SDL_WINDOWEVENT_RESTORED) || is_window_event(e, SDL_WINDOWEVENT_SHOWN)) {
                minimised = false;
                last = SDL_GetPerformanceCounter();
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12) {
                save_shot(screen, session);
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                       turns_the_view(e.key.keysym.sym, e.key.keysym.mod, session.situation())) {
                toggle_heading_up(session);
            } else if (e.type == SDL_CONTROLLERDEVICEADDED && !pad) {
                pad = SDL_GameControllerOpen(e.cdevice.which);
            } else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                SDL_Event key{};
                key.type = SDL_KEYDOWN;
                key.key.keysym.sym = pad_key(e.cbutton.button);
                if (key.key.keysym.sym != SDLK_UNKNOWN) events.handle(key, screen.grid(), session);
            } else {
                events.handle(e, screen.grid(), session);
            }
            follow_typing(session.situation().editing, typing);
            got = SDL_PollEvent(&e) == 1;
        }
        if (minimised || quit) continue;
        // The game's own clock: whole frames at its rate, whatever the display's.
        Uint64 now = SDL_GetPerformanceCounter();
        owed += now - last;
        last = now;
        if (owed > period * 5) owed = period * 5;  // never race to catch up after a stall
        session.ride(ride_controls(SDL_GetKeyboardState(nullptr), pad));
        while (owed >= period) {
            for (int i = session.frames_per_tick(); i > 0; --i) session.step_frame();
            owed -= period;
        }
        follow_typing(session.situation().editing, typing);
        sound.update(world);
        const bool drawn = redraw.due(session, input, SDL_GetTicks64());
        if (drawn) {
            screen.paint(session, false, events.question_hover());
            screen.present();
        }
        // Presenting waits for the display; without it (or a frame not drawn) the loop waits itself.
        if (!drawn || !screen.vsync()) SDL_Delay(static_cast<Uint32>(1000 / screen.refresh_rate()));
    }
    if (pad) SDL_GameControllerClose(pad);
    adsdk::set_ad_presenter(world, nullptr);
    return 0;
}

// ---- the console beside the window ----

// A window side in pixels, within what any display shows.
bool parse_size(const std::string& text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || v < 360 || v > 7680) return false;
    out = static_cast<int>(v);
    return true;
}

// Standard input, a line at a time, read on a thread of its own so the window
// keeps drawing and answering while a script waits; each line wakes the loop.
class LineFeed {
public:
    explicit LineFeed(Uint32 wake_event) : wake_(wake_event) {
        // Detached because a blocked getline cannot be interrupted, and joining it would hold up
        // the exit until more input came.
        std::thread([this] { read(); }).detach();
    }
    // Lines so far; `ended` once standard input is done and every line taken.
    bool take(std::deque<std::string>& out) {
        std::lock_guard lock(state_->mutex);
        // Swapping keeps the lock short; whatever the caller's queue held before is then
        // discarded.
        out.swap(state_->lines);
        state_->lines.clear();
        // The end is reported only with an empty batch. If the last line and the end arrive
        // together, this call hands over the line and returns false, and the next one returns
        // true.
        return state_->ended && out.empty();
    }

private:
    struct State {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool ended = false;
    };
    void read() {
        // The thread may outlive the loop (it is blocked reading at exit): it holds the state itself.
        std::shared_ptr<State> state = state_;
        Uint32 wake = wake_;
        std::string line;
        while (std::getline(std::cin, line)) {
            {
                std::lock_guard lock(state->mutex);
                state->lines.push_back(line);
            }
            // Pushed after the line is stored, so a woken loop finds it there.
            push_wake(wake);
        }
        std::lock_guard lock(state->mutex);
        state->ended = true;
        push_wake(wake);
    }
    static void push_wake(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        // SDL allows pushing from another thread. The event carries no data; it only ends the
        // loop's wait.
        SDL_PushEvent(&e);
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
    Uint32 wake_;
};

int drive_from_console(app::Game& game, Screen& screen, sound::GameSound& sound) {
    frontend::PlayerSession session(game.world(), "window");
    app::Console console(game);
    console.add_command("shot", [&](const app::Args& a) {
        if (a.size() != 1) return app::Reply::fail("usage: shot PATH");
        std::string path = a[0].is_string ? a[0].str : a[0].text;
        screen.paint(session, true);
        std::string why;
        if (!screen.shot(path, why)) return app::Reply::fail("cannot save the shot " + nlohmann::json(path).dump() + ": " + why);
        return app::Reply::done();
    });
    console.add_command("size", [&](const app::Args& a) {
        int w = 0, h = 0;
        if (a.size() != 2 || !parse_size(a[0].text, w) || !parse_size(a[1].text, h))
            return app::Reply::fail("usage: size WIDTH HEIGHT (pixels, 360 to 7680)");
        screen.resize(w, h);
        session.relayout();
        // Shown at the new size before the reply: never the old frame in a corner of the grown window.
        screen.paint(session, true);
        screen.present();
        return app::Reply::done();
    });
    Uint32 wake = SDL_RegisterEvents(1);
    LineFeed feed(wake);
    std::deque<std::string> lines;
    bool done = false;
    screen.paint(session, true);
    screen.present();
    while (!done && !game.world().quit_requested() && !app::stop_signal()) {
        SDL_Event e;
        bool dirty = false;
        if (SDL_WaitEventTimeout(&e, 500) == 1) {
            do {
                // The console drives the game; the window only shows it, and its close or Ctrl+Q ends the run.
                if (e.type == SDL_QUIT || is_ctrl_q(e)) done = true;
                dirty = dirty || e.type == SDL_WINDOWEVENT;
            } while (SDL_PollEvent(&e) == 1);
        }
        bool ended = feed.take(lines);
        for (const auto& line : lines) {
            if (auto reply = console.handle(line)) std::cout << *reply << '\n' << std::flush;
            session.relayout();
            dirty = true;
            if (game.world().quit_requested()) break;
        }
        lines.clear();
        sound.update(game.world());
        done = done || ended;
        if (dirty) {
            screen.paint(session, true);
            screen.present();
        }
    }
    return 0;
}

}  // namespace

int play_in_window(const app::GameOptions& options, bool console) {
    std::unique_ptr<Screen> screen;
    try {
        screen = std::make_unique<Screen>();
    } catch (const NoDisplay& e) {
        std::fprintf(stderr, "throttle: %s\n", e.what());
        return kNoDisplayStatus;
    }
    app::GameOptions opts = options;
    frontend::SessionRecord record;
    if (!console) frontend::SessionRecord::choose_seed(opts);
    app::Game game(opts);
    if (console) game.world().log().set_echo(true);
    if (!console && !opts.record.empty()) {
        // The store as it is before the first scene's hooks run.
        std::string why;
        if (!record.open(game.options(), game.world(), why)) {
            std::fprintf(stderr, "throttle: %s\n", why.c_str());
            return 2;
        }
    }
    game.start();
    g_store = &game.store();
    sound::GameSound sound;
    int rc = console ? drive_from_console(game, *screen, sound) : play(game, *screen, sound, record.is_open() ? &record : nullptr);
    record.close();
    g_store = nullptr;
    return app::end_session(game, rc);
}

}  // namespace window
