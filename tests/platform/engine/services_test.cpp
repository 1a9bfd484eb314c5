// The services game code leans on: faults in hooks logged and survived, the
// seedable random ranges, audio sources and the global audio state, URLs, quit.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/console/console.h"
#include "platform/engine/audio.h"
#include "support/test_world.h"

using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

// Checks engine services through a component whose update hook faults on purpose and whose two
// operations reach the world's quit and URL calls. Faults are read back from the test world's log,
// while played sounds and opened URLs are read through take calls on the world. The quit case
// instead builds a whole game and drives the component by name through a text console, so it
// depends on the operation registered in describe.
class Faulty : public engine::Component {
    THROTTLE_CLASS(Faulty)
public:
    static void describe(engine::ClassBuilder<Faulty>& b) {
        b.field("Nobody", &Faulty::Nobody);
        b.op("Quit", &Faulty::Quit);
        b.op("Rate", &Faulty::Rate);
    }
    engine::Ref<engine::GameObject> Nobody;
    // The pair brackets the faulting line: before counts hooks entered, after counts hooks that
    // got past it.
    int32_t before = 0, after = 0;
    void on_update() override {
        ++before;
        Nobody->set_active(false);  // an empty reference used: the rest of the hook is abandoned
        ++after;
    }
    void Quit() { world().quit(); }
    void Rate() { world().open_url("https://example.invalid/throttle"); }
};
THROTTLE_COMPONENT(Faulty)

TEST(EngineServices, AFaultInAHookIsLoggedAndTheFrameGoesOn) {
    TestWorld t("engine");
    Faulty& f = t.world.add_component<Faulty>(t.world.create_object("F"));
    Faulty& g = t.world.add_component<Faulty>(t.world.create_object("G"));
    t.frames(2);
    // Two components over two frames give four identical lines, so a fault neither stops the other
    // component nor keeps its own from updating next frame.
    EXPECT_EQ(t.log(), (Lines{"error: Faulty.Update: empty reference used", "error: Faulty.Update: empty reference used",
                              "error: Faulty.Update: empty reference used", "error: Faulty.Update: empty reference used"}));
    EXPECT_EQ(f.before, 2);
    EXPECT_EQ(g.before, 2);
    EXPECT_EQ(f.after, 0);
}

TEST(EngineServices, RandomRangesAreSeededWithTheIntegerBoundLeftOut) {
    engine::Random a(7), b(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = a.range(3, 8);
        EXPECT_EQ(v, b.range(3, 8));
        seen.insert(v);
        float f = a.range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
        // The result is dropped, but the draw keeps b in step with a; without it the next integer
        // comparison would use different points of the two sequences.
        b.range(-1.5f, 2.5f);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 5, 6, 7}));
    // An empty or reversed range gives back its first argument, so range(9, 2) is 9.
    EXPECT_EQ(a.range(4, 4), 4);
    EXPECT_EQ(a.range(9, 2), 9);
    EXPECT_EQ(a.range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(a.range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(EngineServices, AudioSourcesAreHeardUnlessPausedOrSilent) {
    TestWorld t("engine");
    auto& music = t.world.add_component<engine::AudioSource>(t.world.create_object("Music"));
    music.loop = true;
    auto& click = t.world.add_component<engine::AudioSource>(t.world.create_object("Button"));
    music.play();
    music.play();  // a looping source already playing keeps playing, unrecorded
    click.play();
    click.play();
    EXPECT_EQ(t.world.audio().take_played(), (Lines{"Music", "Button", "Button"}));
    EXPECT_TRUE(music.audible());
    t.world.audio().paused = true;
    EXPECT_FALSE(music.audible());
    // Unpaused before the volume goes to 0, so that each setting is shown to silence the source by
    // itself.
    t.world.audio().paused = false;
    t.world.audio().master_volume = 0;
    EXPECT_FALSE(music.audible());
    t.world.audio().master_volume = 1;
    music.stop();
    EXPECT_FALSE(music.audible());
}

TEST(EngineServices, UrlsAreRecordedAndQuitEndsTheConsoleSession) {
    TestWorld t("engine");
    Faulty& f = t.world.add_component<Faulty>(t.world.create_object("F"));
    f.Rate();
    EXPECT_EQ(t.world.take_urls(), (Lines{"https://example.invalid/throttle"}));
    // The first take emptied the list, so a second finds nothing.
    EXPECT_EQ(t.world.take_urls(), Lines{});

    app::GameOptions o;
    o.store_path = ":memory:";
    o.scenes_dir = testing_support::fixtures_dir("engine");
    o.scene = "Second";
    app::Game game(o);
    game.start();
    game.world().add_component<Faulty>(game.world().create_object("Q"));
    app::Console console(game);
    // The second command is there to be refused: after the quit, scene answers with an error, yet
    // run still returns 0.
    std::istringstream in("call Faulty.Quit\nscene\n");
    std::ostringstream out;
    EXPECT_EQ(console.run(in, out), 0);
    EXPECT_EQ(out.str(), "ok\nerror the game has quit\n");
}

}  // namespace
