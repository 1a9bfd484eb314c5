#include "app/frontend/game_calls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/events.h"
#include "support/test_world.h"

namespace {

bool logged(testing_support::TestWorld& game, const std::string& what) {
    for (const auto& line : game.log())
        if (line.find(what) != std::string::npos) return true;
    return false;
}

TEST(GameCalls, AFaultIsLoggedAndTheCallAbandonedWhatRanIsSavedAndLinksAreSaid) {
    testing_support::TestWorld game{"terminal", 10};
    game.load("Session");
    frontend::GameCalls calls(game.world, "terminal");

    bool after_fault = false;
    calls.run([&] {
        game.world.store().set_int("TotalCoins", 7);
        game.world.events().push(engine::coins_changed(0, 7, "added"));
        throw std::runtime_error("no such bike");
        after_fault = true;
    });
    EXPECT_FALSE(after_fault);
    EXPECT_TRUE(logged(game, "terminal: no such bike"));
    EXPECT_FALSE(game.world.store().has_pending());  // what ran before the fault is kept
    EXPECT_EQ(calls.line(), "+7 coins, 7 in all");

    calls.run([&] { game.world.open_url("https://example.com/rate"); });
    EXPECT_EQ(calls.line(), "Link: https://example.com/rate");
    EXPECT_TRUE(calls.take_changed());
    EXPECT_FALSE(calls.take_changed());
    // The line stays a few seconds, then goes.
    for (int i = 0; i < 10 * 5; ++i) {
        game.world.frame();
        calls.tick();
    }
    EXPECT_EQ(calls.line(), "");
    EXPECT_TRUE(calls.take_changed());
}

// The store's notices are heard as the game tells them, one given as the
// store opened included; the latest shows until put away, and one after that
// (a press's own commit refused) shows again.
TEST(GameCalls, TheStoresLatestNoticeShowsUntilPutAway) {
    testing_support::TestWorld game{"terminal", 10};
    game.load("Session");
    auto notice = [&](const char* text) { game.world.events().push(engine::store_notice(text)); };
    notice("The damaged progress file was moved aside");
    frontend::GameCalls calls(game.world, "terminal");
    calls.tick();
    EXPECT_EQ(calls.store_notice(), "The damaged progress file was moved aside");
    EXPECT_TRUE(calls.take_changed());
    game.world.frame();
    calls.tick();
    EXPECT_FALSE(calls.take_changed());
    calls.dismiss_notice();
    EXPECT_EQ(calls.store_notice(), "");
    EXPECT_TRUE(calls.take_changed());
    calls.tick();
    EXPECT_EQ(calls.store_notice(), "");

    calls.run([&] { notice("Progress cannot be saved"); });
    EXPECT_EQ(calls.store_notice(), "Progress cannot be saved");
    notice("Saving again");
    notice("Progress cannot be saved");
    calls.tick();
    EXPECT_EQ(calls.store_notice(), "Progress cannot be saved");
    EXPECT_TRUE(calls.take_changed());
}

TEST(GameCalls, CoinsThatComeWithoutAPressAreSaidOnce) {
    testing_support::TestWorld game{"terminal", 10};
    game.load("Session");
    auto coins = [&](int32_t before, int32_t after) { game.world.events().push(engine::coins_changed(before, after, "race")); };
    coins(0, 470);  // told before the player's session began: no news
    frontend::GameCalls calls(game.world, "terminal");
    calls.tick();
    EXPECT_EQ(calls.line(), "");
    // An ad's reward, paid in a frame after the ad closed.
    coins(470, 570);
    calls.tick();
    EXPECT_EQ(calls.line(), "+100 coins, 570 in all");
    EXPECT_TRUE(calls.take_changed());
    calls.tick();
    EXPECT_FALSE(calls.take_changed()) << "said once";
    // A press that spends is said by the press alone.
    calls.run([&] { coins(570, 540); });
    EXPECT_EQ(calls.line(), "30 coins spent, 540 in all");
    EXPECT_TRUE(calls.take_changed());
    calls.tick();
    EXPECT_FALSE(calls.take_changed());
}

}  // namespace
