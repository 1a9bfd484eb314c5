// Drawing a race frame in the window, on SDL's software renderer at 1280x720
// (an offscreen surface: the same renderer a window gets without a GPU):
// the whole frame, and its parts apart: the track, the bikes, the HUD (with
// the minimap and its texts), and the scene's widgets (mostly text); and the
// whole frame with the view turned to the player's heading (the track sampled
// turned rather than copied). The target is a whole frame under 2 ms.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "app/window/sdl_canvas.h"
#include "app/window/frame_painter.h"
#include "app/window/scene_painter.h"
#include "app/frontend/player_session.h"
#include "platform/engine/world.h"
#include "platform/store/preference_store.h"
#include "app/game.h"

namespace {

constexpr int kFps = 60;

struct RaceInAWindow {
    explicit RaceInAWindow(bool heading_up = false) : store(store::PreferenceStore::in_memory()) {
        store->set_int("CurrentLevel", 8);  // six racers
        store->set_int("WindowHeadingUp", heading_up ? 1 : 0);
        world = std::make_unique<engine::World>(*store, engine::WorldOptions{kFps, 5, ""});
        app::add_game_services(*world);
        world->switch_scene_now("GamePlay");
        session = std::make_unique<frontend::PlayerSession>(*world, "window");
        // Into the race: past the intro and the countdown; turned, on into the first bend, where the heading is off north.
        session->ride({1, 0, 0});
        for (int i = 0; i < (heading_up ? 52 : 30) * kFps; ++i) session->step_frame();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        text = std::make_unique<window::Text>(renderer);
        canvas = std::make_unique<window::SdlCanvas>(renderer, text.get());
        painter = std::make_unique<window::FramePainter>(*canvas);
        painter->paint(*session, false, 0);  // the glyphs are cached from here on
    }
    ~RaceInAWindow() {
        painter.reset();
        canvas.reset();
        text.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    bool racing() const { return session->situation().racing && session->race()->racers.size() == 6; }
    window::Rect area() const { return {0, 0, 1280, 696}; }

    std::unique_ptr<store::PreferenceStore> store;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<frontend::PlayerSession> session;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<window::Text> text;
    std::unique_ptr<window::SdlCanvas> canvas;
    std::unique_ptr<window::FramePainter> painter;
};

template <class Paint>
void measure(benchmark::State& state, Paint paint, bool heading_up = false) {
    RaceInAWindow w(heading_up);
    if (!w.racing()) {
        state.SkipWithError("the race is not running with six racers");
        return;
    }
    for (auto _ : state) {
        paint(w);
        SDL_RenderFlush(w.renderer);
    }
}

void BM_WindowRaceFrame(benchmark::State& state) {
    measure(state, [](RaceInAWindow& w) { w.painter->paint(*w.session, false, 0); });
}
BENCHMARK(BM_WindowRaceFrame)->Unit(benchmark::kMicrosecond);

void BM_WindowRaceFrameHeadingUp(benchmark::State& state) {
    measure(state, [](RaceInAWindow& w) { w.painter->paint(*w.session, false, 0); }, true);
}
BENCHMARK(BM_WindowRaceFrameHeadingUp)->Unit(benchmark::kMicrosecond);

void BM_WindowTrack(benchmark::State& state) {
    measure(state, [](RaceInAWindow& w) { w.painter->race().paint_track(*w.canvas, *w.session->race(), w.area()); });
}
BENCHMARK(BM_WindowTrack)->Unit(benchmark::kMicrosecond);

void BM_WindowBikes(benchmark::State& state) {
    measure(state, [](RaceInAWindow& w) { w.painter->race().paint_bikes(*w.canvas, *w.session->race(), w.area()); });
}
BENCHMARK(BM_WindowBikes)->Unit(benchmark::kMicrosecond);

void BM_WindowHud(benchmark::State& state) {
    measure(state, [](RaceInAWindow& w) {
        w.painter->race().paint_hud(*w.canvas, *w.session->race(), w.painter->grid(), w.area(), {w.world->time_scale()},
                                    w.area().y + w.area().h);
    });
}
BENCHMARK(BM_WindowHud)->Unit(benchmark::kMicrosecond);

void BM_WindowWidgets(benchmark::State& state) {
    measure(state, [](RaceInAWindow& w) {
        const frontend::Shown shown = w.session->shown();
        window::WidgetStates states;
        states.focus = shown.focus;
        states.over_race = true;
        window::paint_scene(*w.canvas, w.painter->grid(), *shown.layout, states);
    });
}
BENCHMARK(BM_WindowWidgets)->Unit(benchmark::kMicrosecond);

}  // namespace
