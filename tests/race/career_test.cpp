// The career played by bots through the player's own inputs: a level-0 race
// for a new player, how riding and the garage show on the lap, and the whole
// ladder won with both garage plans of docs/economy.md.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/racekit/race_manager.h"
#include "platform/racekit/racer.h"
#include "progress/keys.h"
#include "race/race_bot.h"

namespace {

using race_test::Bike;
using race_test::CareerResult;
using race_test::race_on;
using race_test::RaceBot;
using race_test::RaceResult;
using race_test::RidingStyle;

// One game at a time: each race's game is gone before the next one starts.
RaceResult first_race(uint64_t seed, const RidingStyle& style) {
    RaceBot bot(seed, "GamePlay");
    return bot.ride(style);
}

// A new player's first race, on the Rookie as the store starts: braking for
// the corners wins it most of the time; full throttle all the way falls in
// the tight corners of the infield and loses to the same rider braking.
TEST(Career, ANewPlayerWhoBrakesSensiblyWinsLevelZeroMostOfTheTime) {
    int wins = 0, flat_out_wins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        const RaceResult sensible = first_race(seed, race_test::kAverageRider);
        const RaceResult flat_out = first_race(seed, race_test::kFlatOut);
        wins += sensible.position == 1;
        flat_out_wins += flat_out.position == 1;
        EXPECT_EQ(sensible.falls, 0) << "seed " << seed;
        EXPECT_GE(flat_out.falls, 1) << "seed " << seed;
        EXPECT_GT(flat_out.time, sensible.time + 3) << "seed " << seed;
    }
    EXPECT_GT(wins, 10) << wins << " of 20";
    EXPECT_LT(wins, 20) << "and not every time";
    EXPECT_LT(flat_out_wins, wins - 2) << flat_out_wins << " of 20 at full throttle";
}

TEST(Career, BrakingForTheCornersAndHandlingShowOnTheLap) {
    const Bike sport{2, 210, 55, 55, 55}, handier{2, 210, 55, 65, 55};
    const RaceResult neat = race_on(3, 2, sport, race_test::kNeatRider);
    const RaceResult flat_out = race_on(3, 2, sport, race_test::kFlatOut);
    const RaceResult handy = race_on(3, 2, handier, race_test::kNeatRider);
    EXPECT_EQ(neat.position, 1);
    EXPECT_GT(flat_out.time, neat.time + 2) << "full throttle runs wide or falls in the corners";
    EXPECT_LT(handy.time, neat.time - 1) << "more handling holds more speed through them";
    EXPECT_EQ(neat.falls, 0);
}

struct Career {
    CareerResult result;
    int last_bike = 0;
    std::string story;
};

// One game at a time: a career's game is gone before the next one starts.
Career career(race_test::ShoppingPlan plan, bool watch_ads, uint64_t seed = 1) {
    RaceBot bot(seed);
    Career c;
    c.result = bot.career(plan, race_test::kNeatRider, watch_ads, 100);
    c.last_bike = progress::keys::CurrentBike.read(bot.game().store());
    for (const std::string& line : c.result.story) c.story += line + "\n";
    return c;
}

const race_test::ShoppingPlan kPlans[] = {race_test::ShoppingPlan::NextBikeFirst,
                                          race_test::ShoppingPlan::UpgradesFirst};

TEST(Career, BothGaragePlansWinEveryLevelInRealRaces) {
    for (race_test::ShoppingPlan plan : kPlans) {
        const Career plain = career(plan, false);
        EXPECT_TRUE(plain.result.won_all) << plain.story;
        EXPECT_GE(plain.result.races, 30);
        EXPECT_EQ(plain.last_bike, 3) << "the Super 1000 at the end\n" << plain.story;

        // Every doubling ad watched gets there sooner, but the Hyper 1300
        // stays out of reach before the last level.
        const Career ads = career(plan, true);
        EXPECT_TRUE(ads.result.won_all) << ads.story;
        EXPECT_LT(ads.result.races, plain.result.races) << ads.story;
        EXPECT_EQ(ads.last_bike, 3) << ads.story;
    }
}

// A share over ten careers is a figure of the plain build. Under a sanitizer
// (ten times slower) the same careers' code runs in the test above.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// With every doubling ad the bike is always a good one, yet the field on its
// day still beats it now and then, at the last level most of all.
TEST(Career, WithEveryAdACareerStillLosesARaceNowAndThen) {
    if (kSanitized) GTEST_SKIP() << "a share over many careers; the plain build measures it";
    for (race_test::ShoppingPlan plan : kPlans) {
        int with_a_loss = 0;
        std::string stories;
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            const Career ads = career(plan, true, seed);
            with_a_loss += ads.result.losses > 0;
            stories += ads.story + "\n";
        }
        EXPECT_GE(with_a_loss, 2) << "of 5 careers\n" << stories;
    }
}

// No careful player is stuck for good without ads: whatever its braking
// margin, line and upgrade order, a field on worse days after each loss in a
// row lets it through every level, in every one of ten seeds.
TEST(Career, CarefulPlayersOfEveryStyleWinAllThirtyLevelsWithoutAds) {
    if (kSanitized) GTEST_SKIP() << "forty whole careers; the plain build rides them";
    for (const race_test::CarefulPlayer& p : race_test::kCarefulPlayers)
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            RaceBot bot(seed);
            const race_test::CareerResult c = bot.career(p.plan, p.style, false, 200, p.order);
            std::string story;
            for (const std::string& line : c.story) story += line + "\n";
            EXPECT_TRUE(c.won_all) << p.name << ", seed " << seed << ": stuck at level " << c.last_level << "\n" << story;
        }
}

// Everything a race is, bit for bit, folded into one number.
uint64_t digest(const racekit::RaceManager& race) {
    uint64_t h = 1469598103934665603ull;
    auto fold = [&](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const auto& ref : race.racers()) {
        const racekit::Racer& r = *ref;
        for (float v : {r.ride.distance, r.ride.lateral, r.ride.speed, r.finish_time, r.best_lap}) fold(&v, sizeof v);
        fold(&r.finish_order, sizeof r.finish_order);
    }
    return h;
}

std::string hex(uint64_t v) {
    char out[32];
    std::snprintf(out, sizeof out, "0x%016llx", static_cast<unsigned long long>(v));
    return out;
}

// A race of `level` at seed 42 on one fixed bike, entered and ridden on the
// console's default inputs: full throttle, no brake, the line held.
struct FixedRace {
    static constexpr int kMostFrames = 200 * 60;
    explicit FixedRace(int level) : bot(42) {
        bot.store_bike({2, 210, 55, 55, 55});
        bot.enter_level(level);
        race = racekit::RaceManager::of(bot.world());
    }
    bool over() const { return race && race->phase() == racekit::RacePhase::Complete; }
    void run() {
        for (int i = 0; i < kMostFrames && !over(); ++i) bot.frames(1);
    }
    RaceBot bot;
    racekit::RaceManager* race = nullptr;
};

TEST(Career, AWholeRaceAtAFixedSeedAndInputsIsTheSameBitForBit) {
    struct Case {
        const char* scene;
        int level;
        uint64_t expected;
    };
    // A change to how bikes ride or race changes these: look at the races
    // before taking the new numbers.
    const Case cases[] = {
        {"GamePlay", 8, 0x37f1ce9a2f57f82e},
        {"Track02", 15, 0xaf27b2168067c09f},
        {"Track03", 25, 0xc37115ea1b3d2b03},
    };
    for (const Case& c : cases) {
        FixedRace r(c.level);
        ASSERT_EQ(r.bot.world().scene_name(), c.scene);
        r.run();
        ASSERT_TRUE(r.over()) << c.scene;
        EXPECT_EQ(hex(digest(*r.race)), hex(c.expected)) << c.scene;
    }
}

// Two games in one process, a frame of one then a frame of the other: each
// race comes out as it does alone, so nothing of one world reaches the other
// (its sound handler, its race flow, its transforms).
TEST(Career, TwoGamesInOneProcessEachRaceAsTheyDoAlone) {
    const int levels[] = {8, 15};
    uint64_t alone[2];
    for (int i = 0; i < 2; ++i) {
        FixedRace r(levels[i]);
        r.run();
        ASSERT_TRUE(r.over()) << levels[i];
        alone[i] = digest(*r.race);
    }
    FixedRace a(levels[0]), b(levels[1]);
    ASSERT_NE(a.race, nullptr);
    ASSERT_NE(b.race, nullptr);
    for (int i = 0; i < FixedRace::kMostFrames && !(a.over() && b.over()); ++i) {
        if (!a.over()) a.bot.frames(1);
        if (!b.over()) b.bot.frames(1);
    }
    ASSERT_TRUE(a.over() && b.over());
    EXPECT_EQ(hex(digest(*a.race)), hex(alone[0]));
    EXPECT_EQ(hex(digest(*b.race)), hex(alone[1]));
}

}  // namespace
