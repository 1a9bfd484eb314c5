// The garage's advice against real rides: what the advisor says an upgrade
// buys a lap is what the race bot, riding a real race on the bike with and
// without it, finds on its best lap. And the garage's console door.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/console/console.h"
#include "app/game.h"
#include "menu/upgrade_advisor.h"
#include "progress/keys.h"
#include "race/race_bot.h"

namespace {

using race_test::Bike;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// True under the address and thread sanitizers, whose builds run far slower; the ride comparison
// below reads it to skip itself.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The race rides a bike's garage values as the advisor does.
racekit::BikeStats stats(const Bike& b) {
    // Bike holds whole numbers, and the casts are needed because braces refuse to narrow an int to
    // a float. The bike's number is dropped, so the advisor tells two bikes apart by these four
    // values alone.
    return {static_cast<float>(b.top), static_cast<float>(b.braking), static_cast<float>(b.handling),
            static_cast<float>(b.torque)};
}

// Compares two differences, each taken as old bike minus upgraded one, so a positive figure means
// the upgrade is faster. The level picks both the scene the advisor reads and the race the bot
// rides.
TEST(UpgradeAdvice, AgreesWithWhatTheRaceBotFindsOnARealRace) {
    if (kSanitized) GTEST_SKIP() << "dozens of whole races; the plain build rides them";
    struct Case {
        const char* what;
        int level;  // 0-9 City Circuit, 10-19 Desert Circuit, 20-29 Mountain Circuit
        Bike bike, upgraded;
    } cases[] = {
        {"Street 250, handling, City", 3, {1, 140, 40, 40, 40}, {1, 140, 40, 42, 40}},
        {"Street 250, top speed, City", 3, {1, 140, 40, 40, 40}, {1, 143, 40, 40, 40}},
        {"Street 250, braking, Desert", 12, {1, 140, 40, 40, 40}, {1, 140, 42, 40, 40}},
        {"Sport 600, handling, Desert", 12, {2, 210, 55, 55, 55}, {2, 210, 55, 57, 55}},
        {"Sport 600, torque, Desert", 12, {2, 210, 55, 55, 55}, {2, 210, 55, 55, 57}},
        {"Sport 600, top speed, Mountain", 22, {2, 210, 55, 55, 55}, {2, 213, 55, 55, 55}},
        {"Super 1000, handling, Mountain", 25, {3, 260, 70, 70, 70}, {3, 260, 70, 72, 70}},
        {"Super 1000, top speed, Mountain", 25, {3, 260, 70, 70, 70}, {3, 263, 70, 70, 70}},
        {"Super 1000, braking, City", 8, {3, 260, 70, 70, 70}, {3, 260, 72, 70, 70}},
        {"Sport 600 for a Super 1000, Mountain", 25, {2, 210, 55, 55, 55}, {3, 260, 70, 70, 70}},
    };
    app::GameOptions o;
    o.store_path = ":memory:";
    o.seed = 1;
    o.scene = "MainMenu";
    for (const Case& c : cases) {
        float advised = 0;
        {
            // The game lives only in this block and is gone before the bot rides. The advisor
            // needs just its world, so start() is not called.
            app::Game game(o);
            menu::UpgradeAdvisor advisor;
            const std::string scene(progress::scene_for_level(c.level));
            advised = advisor.lap(game.world(), scene, stats(c.bike)) - advisor.lap(game.world(), scene, stats(c.upgraded));
        }
        // Both rides share the seed 5, the level and the rider, which leaves the bike as the only
        // difference.
        const float before = race_test::race_on(5, c.level, c.bike, race_test::kNeatRider).best_lap;
        const float after = race_test::race_on(5, c.level, c.upgraded, race_test::kNeatRider).best_lap;
        const float real = before - after;
        // The slack is a fifth of the real gain but at least 0.1 s: a gain of 2 s allows 0.4 s,
        // while 0.3 s would allow only 0.06 s and so gets 0.1 s.
        EXPECT_NEAR(advised, real, std::max(0.2f * std::fabs(real), 0.1f))
            << c.what << ": advised " << advised << " s, the bot's best laps " << before << " and " << after;
    }
}

TEST(UpgradeAdvice, TheConsoleListsEachUpgradeOnOfferAndEachBikeNotOwned) {
    app::GameOptions o;
    o.store_path = ":memory:";
    o.seed = 1;
    o.scene = "MainMenu";
    app::Game game(o);
    game.start();
    app::Console console(game);
    console.handle("frame 2");
    const std::string reply = console.handle("garage advice").value_or("");
    // A prefix test that must stop here on failure, since an error reply is not JSON and the parse
    // would throw.
    ASSERT_EQ(reply.rfind("ok ", 0), 0u) << reply;
    const auto advice = nlohmann::json::parse(reply.substr(3));
    // The bikes follow the four upgrades, so index 4 is the first bike and 7 the last; a shorter
    // list must stop the test before those are read.
    ASSERT_EQ(advice.size(), 8u) << reply << ": four upgrades of the Rookie 125, four bikes not owned";
    for (const auto& a : advice) EXPECT_EQ(a["track"], "City Circuit") << a;
    EXPECT_EQ(advice[0]["item"], "Speed");
    EXPECT_EQ(advice[0]["bike"], "Rookie 125");
    EXPECT_EQ(advice[7]["item"], "Hyper 1300");
    EXPECT_GT(advice[7]["lapGain"].get<float>(), advice[4]["lapGain"].get<float>()) << "the Hyper is worth more than the Street";
    EXPECT_GT(advice[4]["lapGain"].get<float>(), 1) << "a Street 250 is seconds a lap faster than a Rookie 125";
    EXPECT_EQ(console.handle("garage advise").value_or(""), "error usage: garage advice");
}

TEST(UpgradeAdvice, SaysTheGainAsTheGarageShowsIt) {
    struct Case {
        float gain;
        const char* text;
    } cases[] = {{0.43f, "\u22120.4 s a lap on Mountain Circuit"},
                 {1.96f, "\u22122.0 s a lap on Mountain Circuit"},
                 {-0.3f, "+0.3 s a lap on Mountain Circuit"},
                 {0.04f, "no time a lap on Mountain Circuit"}};
    // The sign is turned round, as a gain takes time off the lap. Figures are rounded to a tenth:
    // 1.96 reads 2.0, while 0.04 rounds to nothing and is put in words.
    for (const Case& c : cases) EXPECT_EQ(menu::UpgradeAdvisor::text({"Handling", "Super 1000", "Mountain Circuit", c.gain}), c.text);
}

}  // namespace
