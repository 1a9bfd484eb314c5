// A steady frame allocates nothing: every build scene is started as the game
// starts it, run into a steady state, and then a stretch of its frames may
// make no heap allocation, on any thread.
//
// Its own program: it replaces the global operator new to count, which the
// sanitizer builds leave to the sanitizers (it is not built there).

#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/frontend/player_session.h"
#include "app/web/page.h"
#include "app/window/frame_painter.h"
#include "app/window/recording_canvas.h"
#include "app/window/redraw_watch.h"
#include "support/even_text.h"
#include "platform/engine/events.h"
#include "platform/engine/widgets.h"
#include "platform/engine/scene_catalog.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_allocations{0};
}  // namespace

// The replacements pair malloc with free on purpose; g++ cannot see that every
// new in this program comes from here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
// Over-aligned ones too (the engine's blocks of huge pages).
void* operator new(std::size_t n, std::align_val_t a) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// Seconds run before counting: long enough for the scene to settle (an intro
// placed, routines waiting), short of the moment it moves on by itself (the
// splash loads the menu after 4 s).
struct Settle {
    const char* scene;
    double seconds;
};
constexpr Settle kSettle[] = {{"Splash", 1}, {"GamePlay", 40}, {"Track02", 40}, {"Track03", 40}};
constexpr double kDefaultSettleSeconds = 5;
constexpr int kCountedFrames = 120;

double settle_seconds(const std::string& scene) {
    for (const auto& s : kSettle)
        if (scene == s.scene) return s.seconds;
    return kDefaultSettleSeconds;
}

std::vector<std::string> build_scenes() { return engine::SceneCatalog().build(); }

// A game of one scene in memory, its chances seeded alike every run.
app::GameOptions options(const std::string& scene) {
    app::GameOptions o;
    o.store_path = ":memory:";
    o.seed = 1;
    o.scene = scene;
    return o;
}

class SteadyFrames : public ::testing::TestWithParam<std::string> {};

TEST_P(SteadyFrames, AllocateNothing) {
    app::Game game(options(GetParam()));
    game.start();
    engine::World& world = game.world();
    int settle = static_cast<int>(settle_seconds(GetParam()) * world.fps());
    for (int i = 0; i < settle; ++i) world.frame();
    ASSERT_EQ(world.scene_name(), GetParam()) << "the scene moved on before it was counted";

    std::vector<int64_t> per_frame(kCountedFrames);
    per_frame.reserve(kCountedFrames);
    for (int i = 0; i < kCountedFrames; ++i) {
        g_allocations = 0;
        g_counting = true;
        world.frame();
        g_counting = false;
        per_frame[static_cast<size_t>(i)] = g_allocations.load();
    }
    std::string allocating;
    for (int i = 0; i < kCountedFrames; ++i)
        if (per_frame[static_cast<size_t>(i)] != 0)
            allocating += " frame " + std::to_string(settle + i + 1) + ": " + std::to_string(per_frame[static_cast<size_t>(i)]);
    EXPECT_EQ(allocating, "") << "allocations in steady frames of " << GetParam();
    EXPECT_EQ(world.scene_name(), GetParam());
}

// A race's moments are told as events into entries that keep their room:
// frames in which a rider falls, passes the player, completes a lap and
// crosses the line allocate nothing either. The frames are where, with seed
// 1 and the console's open throttle, the first level of Track02 has them.
TEST(SteadyFrames, RaceMomentsAllocateNothing) {
    struct Stretch {
        int from, frames;
        std::vector<std::string> told;  // the kinds of event the stretch must hold
    } stretches[] = {{1900, 100, {"fell", "was-passed"}}, {6250, 100, {"lap", "finished"}}};
    for (const Stretch& s : stretches) {
        app::Game game(options("Track02"));
        game.start();
        engine::World& world = game.world();
        for (int i = 0; i < s.from; ++i) world.frame();
        engine::EventCursor from = world.events().now();
        int64_t allocations = 0;
        for (int i = 0; i < s.frames; ++i) {
            g_allocations = 0;
            g_counting = true;
            world.frame();
            g_counting = false;
            allocations += g_allocations.load();
        }
        std::vector<std::string> told;
        world.events().read(from, [&](const engine::GameEvent& e) { told.emplace_back(engine::kind_word(e.kind)); });
        for (const std::string& kind : s.told)
            EXPECT_NE(std::find(told.begin(), told.end(), kind), told.end()) << kind << " from frame " << s.from;
        EXPECT_EQ(allocations, 0) << "from frame " << s.from;
    }
}

// A time trial ridden by its throttle button: the bike moves and the lap's
// clock on the panel changes every few frames, into the room it keeps.
TEST(SteadyFrames, ATimeTrialRiddenAllocatesNothing) {
    app::Game game(options("TimeTrial"));
    game.start();
    engine::World& world = game.world();
    world.frame();
    engine::GameObject* throttle = world.find("Canvas/GamePlay/ControlButtons/Throttle");
    ASSERT_NE(throttle, nullptr);
    ASSERT_TRUE(throttle->get_component<engine::Button>()->click());
    for (int i = 0; i < 5 * world.fps(); ++i) world.frame();
    const engine::Label* clock = world.find("Canvas/GamePlay/Clock")->get_component<engine::Label>();
    const std::string before = clock->text;
    int64_t allocations = 0;
    for (int i = 0; i < kCountedFrames; ++i) {
        g_allocations = 0;
        g_counting = true;
        world.frame();
        g_counting = false;
        allocations += g_allocations.load();
    }
    EXPECT_NE(clock->text, before) << "the clock ran";
    EXPECT_EQ(allocations, 0);
}

// The page's race frame, the game's frames run for it and their drawing by
// the window's painters into its recording canvas, allocates nothing either
// once its buffers have grown.
TEST(SteadyFrames, APagesRaceFrameAllocatesNothing) {
    testing_support::EvenText text;
    app::Game game(options("Track02"));
    game.start();
    web::Page page(game.world(), text);
    page.resize(390, 844);
    for (int i = 0; i < 40 * game.world().fps(); ++i) {
        page.tick(1000.0 / game.world().fps());
        page.paint();
    }
    ASSERT_EQ(page.session().race()->phase, racekit::RacePhase::Racing);
    int64_t ticking = 0, drawing = 0;
    for (int i = 0; i < kCountedFrames; ++i) {
        g_allocations = 0;
        g_counting = true;
        page.tick(1000.0 / game.world().fps());
        g_counting = false;
        ticking += g_allocations.exchange(0);
        g_counting = true;
        page.paint();
        g_counting = false;
        drawing += g_allocations.load();
        ASSERT_GT(page.paint().words().size(), 200u) << "the race drawn";
    }
    EXPECT_EQ(ticking, 0) << "the game's frames and the session's reading of them";
    EXPECT_EQ(drawing, 0) << "the drawing";
}

// The window's race frame as its loop runs it: the session's frame, the
// watch that says whether to draw, and the painters (into a canvas that
// records, as the window's own hands them to SDL's renderer).
TEST(SteadyFrames, TheWindowsRaceFrameAllocatesNothing) {
    testing_support::EvenText text;
    app::Game game(options("Track02"));
    game.start();
    frontend::PlayerSession session(game.world(), "window");
    window::RecordingCanvas canvas(text);
    canvas.resize(1280, 720);
    window::FramePainter painter(canvas);
    window::RedrawWatch redraw;
    uint64_t ms = 0;
    auto frame = [&] {
        session.step_frame();
        ms += 1000 / game.world().fps();
        if (!redraw.due(session, false, ms)) return false;
        canvas.begin_frame();
        painter.paint(session, false, ms);
        return true;
    };
    for (int i = 0; i < 40 * game.world().fps(); ++i) frame();
    ASSERT_EQ(session.race()->phase, racekit::RacePhase::Racing);
    int64_t allocations = 0;
    for (int i = 0; i < kCountedFrames; ++i) {
        g_allocations = 0;
        g_counting = true;
        const bool drawn = frame();
        g_counting = false;
        allocations += g_allocations.load();
        ASSERT_TRUE(drawn) << "a race is drawn every frame";
    }
    EXPECT_EQ(allocations, 0);
}

INSTANTIATE_TEST_SUITE_P(BuildScenes, SteadyFrames, ::testing::ValuesIn(build_scenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
// Scenes outside the build list that the game opens itself.
INSTANTIATE_TEST_SUITE_P(OtherScenes, SteadyFrames, ::testing::Values("TimeTrial"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
