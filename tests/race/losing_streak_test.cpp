// Never stuck for good: losses in a row at the level in progress are counted
// in the store, and each draws the field's form of the day a step lower, down
// to the floor, until a win there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/keys.h"
#include "race/losing_streak.h"
#include "race_world.h"

namespace {

namespace k = progress::keys;
using race_test::RaceWorld;

// The field's forms of the day in a race of `level` (the level in progress
// `unlocked`) after `losses` stored; the seed is the same every time.
std::vector<float> forms(int level, int unlocked, int losses) {
    RaceWorld r([&](store::PreferenceStore& s) {
        k::CurrentLevel.write(s, level);
        k::UnlockedLevel.write(s, unlocked);
        k::LossesInARow.write(s, losses);
    });
    r.frames(1);
    std::vector<float> out;
    for (const auto& racer : r.race().racers())
        if (!racer->is_player()) out.push_back(racer->plan.form);
    return out;
}

TEST(LosingStreak, EachLossInARowDrawsTheFieldAStepLowerDownToTheFloor) {
    const std::vector<float> fresh = forms(4, 4, 0);
    ASSERT_FALSE(fresh.empty());
    struct Case {
        int level, unlocked, losses;
        float drop;
    } cases[] = {
        {4, 4, 1, race::kFormStep},
        {4, 4, 3, 3 * race::kFormStep},
        {4, 4, 6, race::kFormFloor},
        {4, 4, 50, race::kFormFloor},
        {4, 4, -7, 0},          // a count no game writes reads as none
        {4, 9, 3, 0},           // a level won before: its field as ever
    };
    for (const Case& c : cases) {
        const std::vector<float> now = forms(c.level, c.unlocked, c.losses);
        ASSERT_EQ(now.size(), fresh.size());
        for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i], fresh[i] - c.drop, 1e-5) << c.losses << " losses, rider " << i;
    }
}

TEST(LosingStreak, ALossAtTheLevelInProgressCountsAndAWinThereSetsItBack) {
    auto store = store::PreferenceStore::in_memory();
    k::UnlockedLevel.write(*store, 6);
    race::count_level_result(*store, 6, false);
    race::count_level_result(*store, 6, false);
    EXPECT_EQ(k::LossesInARow.read(*store), 2);
    race::count_level_result(*store, 3, false);
    race::count_level_result(*store, 3, true);
    EXPECT_EQ(k::LossesInARow.read(*store), 2) << "a level won before counts nothing";
    EXPECT_FLOAT_EQ(race::form_drop(*store, 6), 2 * race::kFormStep);
    EXPECT_FLOAT_EQ(race::form_drop(*store, 3), 0);
    race::count_level_result(*store, 6, true);
    EXPECT_EQ(k::LossesInARow.read(*store), 0);
}

TEST(LosingStreak, TheRaceCountsItsOwnResult) {
    RaceWorld lost([](store::PreferenceStore& s) { k::LossesInARow.write(s, 2); });
    lost.finish(2);
    EXPECT_EQ(k::LossesInARow.read(lost.store()), 3);
    RaceWorld won([](store::PreferenceStore& s) { k::LossesInARow.write(s, 2); });
    won.finish(1);
    EXPECT_EQ(k::LossesInARow.read(won.store()), 0);
}

}  // namespace
