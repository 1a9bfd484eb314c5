// The time trial as a player meets it: chosen in the free-play menu, on the
// command line or by loading its scene; ridden lap after lap on a career
// track already reached, its laps and bests kept apart from the free ride's,
// the track's ghost replaced only by a faster lap; a track not reached yet
// refused at every door with the level that opens it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "app/game.h"
#include "platform/store/preference_store.h"

#include <unistd.h>

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// A game on an in-memory store that has reached `unlocked`, driven through the console.
struct Trial {
    explicit Trial(int unlocked, const std::string& scene = "MainMenu") {
        app::GameOptions o;
        o.store_path = ":memory:";
        o.seed = 5;
        o.scene = scene;
        game = std::make_unique<app::Game>(o);
        game->store().set_int("UnlockedLevel", unlocked);
        game->start();
        console = std::make_unique<app::Console>(*game);
    }
    std::string run(const std::string& line) { return console->handle(line).value_or(""); }
    json reply(const std::string& line) {
        const std::string r = run(line);
        EXPECT_EQ(r.rfind("ok ", 0), 0u) << line << ": " << r;
        return r.size() > 3 ? json::parse(r.substr(3)) : json();
    }
    // Rides with the throttle at `throttle` until one more lap is done; that lap's time.
    float lap(const std::string& throttle) {
        EXPECT_EQ(run("input throttle " + throttle), "ok");
        const size_t before = reply("race laps")["laps"].get<size_t>();
        for (int second = 0; second < 400; ++second) {
            run("frame 60");
            json laps = reply("race laps");
            if (laps["laps"].get<size_t>() > before) return laps["times"].back().get<float>();
        }
        ADD_FAILURE() << "no lap in 400 s";
        return 0;
    }
    std::unique_ptr<app::Game> game;
    std::unique_ptr<app::Console> console;
};

TEST(TimeTrial, FromTheMenuAReachedTrackIsRiddenLapAfterLapAndItsBestKept) {
    Trial t(12);  // Desert Circuit is raced from level 11 on
    ASSERT_EQ(t.run("load FreePlayMenu"), "ok");
    ASSERT_EQ(t.run("click Canvas/MainMenu/TimeTrial"), "ok");
    EXPECT_EQ(t.reply("find Canvas/TimeTrial/Note2")["text"], "No lap yet");
    ASSERT_EQ(t.run("click Canvas/TimeTrial/Track2"), "ok");
    t.run("frame 2");
    ASSERT_EQ(t.reply("scene"), "TimeTrial");
    EXPECT_EQ(t.reply("race state"), "racing");
    EXPECT_EQ(t.reply("get TimeTrial.track"), "Track02");

    // A slow lap, a fast one, a slow one again: the ghost and the best follow only the fast one.
    const float slow = t.lap("0.3");
    EXPECT_FLOAT_EQ(t.reply("race ghost")["lap"].get<float>(), slow) << "the first lap is the track's first ghost";
    const float fast = t.lap("1");
    ASSERT_LT(fast, slow);
    EXPECT_FLOAT_EQ(t.reply("race ghost")["lap"].get<float>(), fast);
    const json ghost = t.reply("race ghost");
    const float slow_again = t.lap("0.3");
    ASSERT_GT(slow_again, fast);
    EXPECT_EQ(t.reply("race ghost"), ghost) << "a slower lap leaves the ghost as it was";

    const json laps = t.reply("race laps");
    EXPECT_EQ(laps["track"], "Desert Circuit");
    const std::vector<float> times = laps["times"];
    EXPECT_EQ(times, (std::vector<float>{slow, fast, slow_again}));
    EXPECT_FLOAT_EQ(laps["last"].get<float>(), slow_again);
    EXPECT_FLOAT_EQ(laps["best"].get<float>(), fast);
    EXPECT_FLOAT_EQ(laps["stored"].get<float>(), fast);
    EXPECT_FLOAT_EQ(t.reply("pref TimeTrialBestTrack02")["value"].get<float>(), fast);
    EXPECT_EQ(t.reply("pref BestTime"), json()) << "the free ride's best is its own";
    EXPECT_EQ(t.reply("race best"), json::object()) << "and so are the races'";
    const std::string shown = t.reply("find Canvas/GamePlay/Laps")["text"];
    EXPECT_EQ(shown.rfind("Laps 3:", 0), 0u) << shown;

    // Pause, then leave: back in the free-play menu, unpaused, the best beside the track.
    ASSERT_EQ(t.run("click Canvas/GamePlay/Pause"), "ok");
    EXPECT_EQ(t.reply("race state"), "paused");
    ASSERT_EQ(t.run("click Canvas/Pause/Leave"), "ok");
    t.run("frame 2");
    EXPECT_EQ(t.reply("scene"), "FreePlayMenu");
    EXPECT_EQ(t.reply("time")["scale"], 1);
    ASSERT_EQ(t.run("click Canvas/MainMenu/TimeTrial"), "ok");
    const std::string note = t.reply("find Canvas/TimeTrial/Note2")["text"];
    EXPECT_EQ(note.rfind("Best lap ", 0), 0u) << note;

    // The next session starts from the stored best, and rides the same ghost.
    ASSERT_EQ(t.run("load TimeTrial"), "ok");
    t.run("frame 1");
    EXPECT_FLOAT_EQ(t.reply("race laps")["stored"].get<float>(), fast);
    EXPECT_EQ(t.reply("race laps")["times"], json::array());
    EXPECT_EQ(t.reply("race ghost"), ghost);
}

// `input throttle 1` rides from the console however the ride was opened, even
// given before the scene's first frame, as in a free ride.
TEST(TimeTrial, TheConsolesThrottleRidesFromTheFirstFrameWhereverTheRideWasOpened) {
    struct Case {
        const char* scene;
        bool loaded;  // by `load` after the game started on the main menu; else the game started in it (`--scene`)
    } cases[] = {{"TimeTrial", false}, {"TimeTrial", true}, {"Completeplayer", false}, {"Completeplayer", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.loaded ? " loaded" : " at the start"));
        Trial t(0, c.loaded ? "MainMenu" : c.scene);
        if (c.loaded) {
            ASSERT_EQ(t.run(std::string("load ") + c.scene), "ok");
        }
        ASSERT_EQ(t.run("input throttle 1"), "ok");
        t.run("frame 300");
        EXPECT_GT(t.reply("race laps")["lapTime"].get<float>(), 4.0f) << "the lap clock runs from setting off";
        if (std::string(c.scene) == "TimeTrial") {
            const std::string clock = t.reply("find Canvas/GamePlay/Clock")["text"];
            EXPECT_EQ(clock.find("0:00.0"), std::string::npos) << clock;
        }
    }
}

TEST(TimeTrial, TheBikeIsTheCareersWithItsUpgrades) {
    Trial t(0);
    for (const char* line : {"pref-set int CurrentBike 1", "pref-set int Speed1 146", "pref-set int Handling1 44"})
        ASSERT_EQ(t.run(line), "ok") << line;
    ASSERT_EQ(t.run("load TimeTrial"), "ok");
    t.run("frame 1");
    EXPECT_FLOAT_EQ(t.reply("get PlayerBikeController.settings.forwardSpeedLimit").get<float>(), 146);
    EXPECT_FLOAT_EQ(t.reply("get PlayerBikeController.settings.handling").get<float>(), 44);
    EXPECT_FLOAT_EQ(t.reply("get PlayerBikeController.settings.braking").get<float>(), 40) << "the Street 250's own";
    EXPECT_EQ(t.reply("race laps")["track"], "City Circuit") << "nothing chosen yet: the first track";
}

TEST(TimeTrial, ATrackNotReachedYetIsRefusedAtEveryDoor) {
    const std::string why = "Mountain Circuit opens at level 21 of the career";
    {
        Trial t(15);
        ASSERT_EQ(t.run("load FreePlayMenu"), "ok");
        ASSERT_EQ(t.run("click Canvas/MainMenu/TimeTrial"), "ok");
        EXPECT_EQ(t.reply("find Canvas/TimeTrial/Track3")["interactable"], false);
        EXPECT_EQ(t.reply("find Canvas/TimeTrial/Note3")["text"], why);
        EXPECT_EQ(t.reply("find Canvas/TimeTrial/Track2")["interactable"], true);
        EXPECT_EQ(t.run("click Canvas/TimeTrial/Track3").rfind("error", 0), 0u);
        EXPECT_EQ(t.run("call TimeTrialMenu.Ride 2"), "ok");
        t.run("frame 2");
        EXPECT_EQ(t.reply("scene"), "FreePlayMenu");
        EXPECT_EQ(t.reply("pref TimeTrialTrack"), json()) << "nothing chosen";
    }
    struct Case {
        const char* stored;
        std::string refusal;
    } loads[] = {
        {"Track03", why},
        {"Mountain Circuit", why},
        {"Nowhere", "The game has no track Nowhere; its tracks: City Circuit, Desert Circuit, Mountain Circuit"},
    };
    for (const Case& c : loads) {
        SCOPED_TRACE(c.stored);
        Trial t(15);
        ASSERT_EQ(t.run(std::string("pref-set string TimeTrialTrack \"") + c.stored + "\""), "ok");
        ASSERT_EQ(t.run("load TimeTrial"), "ok");
        t.run("input throttle 1");
        t.run("frame 120");
        EXPECT_EQ(t.run("race laps"), "error " + c.refusal);
        EXPECT_EQ(t.run("race state"), "error " + c.refusal);
        EXPECT_EQ(t.reply("find Canvas/Refused/Why")["text"], c.refusal);
        EXPECT_EQ(t.reply("find Canvas/Refused")["active"], true);
        EXPECT_EQ(t.reply("find World/Bike")["position"], json({0, 0, 0})) << "nothing rides";
        ASSERT_EQ(t.run("click Canvas/Refused/Back"), "ok");
        t.run("frame 2");
        EXPECT_EQ(t.reply("scene"), "FreePlayMenu");
    }
}

// A store file that has reached `unlocked`, as the command line finds it.
class TimeTrialStart : public testing::Test {
protected:
    TimeTrialStart() : path_(fs::temp_directory_path() / ("throttle_trial_" + std::to_string(::getpid()) + ".db")) {}
    ~TimeTrialStart() override { fs::remove(path_); }
    app::GameOptions reached(int unlocked, const std::string& track) {
        fs::remove(path_);
        auto s = store::PreferenceStore::open(path_.string());
        s->set_int("UnlockedLevel", unlocked);
        s->commit();
        app::GameOptions o;
        o.store_path = path_.string();
        o.seed = 5;
        o.time_trial = track;
        return o;
    }
    fs::path path_;
};

TEST_F(TimeTrialStart, ATrackReachedStartsByItsNameOrSceneAndOneNotReachedIsRefused) {
    const std::string why = "Mountain Circuit opens at level 21 of the career";
    const std::string none = "its tracks: City Circuit, Desert Circuit, Mountain Circuit";
    struct Case {
        int unlocked;
        const char* track;
        std::string scene;    // the time trial's track, when it starts
        std::string refusal;  // else why not
    } cases[] = {
        {20, "Mountain Circuit", "Track03", ""},
        {20, "Track03", "Track03", ""},
        {0, "GamePlay", "GamePlay", ""},
        {19, "Mountain Circuit", "", "no time trial on Mountain Circuit yet: " + why},
        {19, "Track03", "", "no time trial on Mountain Circuit yet: " + why},
        {29, "Hill Run", "", "the game has no track Hill Run for a time trial; " + none},
        {29, "Completeplayer", "", "the game has no track Completeplayer for a time trial; " + none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        SCOPED_TRACE(c.unlocked);
        const app::GameOptions o = reached(c.unlocked, c.track);
        if (!c.refusal.empty()) {
            try {
                app::Game game(o);
                ADD_FAILURE() << "started";
            } catch (const app::TimeTrialRefused& e) {
                EXPECT_EQ(e.what(), c.refusal);
            }
            auto s = store::PreferenceStore::open(path_.string());
            EXPECT_FALSE(s->has_key("TimeTrialTrack")) << "nothing chosen";
            continue;
        }
        app::Game game(o);
        game.start();
        app::Console console(game);
        EXPECT_EQ(console.handle("scene"), "ok \"TimeTrial\"");
        EXPECT_EQ(console.handle("get TimeTrial.track"), "ok \"" + c.scene + "\"");
        game.shutdown();
    }
}

}  // namespace
