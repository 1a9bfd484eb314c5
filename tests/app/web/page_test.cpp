// The page's touch: in a race the lower corners ride, a finger dragged
// elsewhere steers, and what covers the screen answers taps on its buttons.

#include "app/web/page.h"

#include <gtest/gtest.h>

#include "app/game.h"

namespace {

using frontend::Intent;
using frontend::Question;

struct PageTest : ::testing::Test {
    app::Game game{[] {
        app::GameOptions o;
        o.store_path = ":memory:";
        o.seed = 7;
        o.scene = "GamePlay";
        return o;
    }()};
    std::unique_ptr<web::Page> page;

    void SetUp() override {
        game.start();
        page = std::make_unique<web::Page>(game.world());
        page->resize(390, 844);
    }
    void until_racing() {
        for (int i = 0; i < 60 * 30 && !page->session().situation().racing; ++i) page->tick(1000.0 / 60);
        ASSERT_TRUE(page->session().situation().racing);
    }
    const frontend::RideControls& controls() { return page->session().controls(); }
    static std::pair<float, float> middle(const web::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
};

TEST_F(PageTest, TheLowerCornersRideAndAFingerDraggedElsewhereSteers) {
    until_racing();
    auto [tx, ty] = middle(page->throttle_area());
    auto [bx, by] = middle(page->brake_area());
    page->touch_start(0, tx, ty);
    EXPECT_EQ(controls().throttle, 1);
    // A second finger, dragged right by a tenth of the width: half lock to the right.
    page->touch_start(1, 195, 200);
    page->touch_move(1, 195 + 39, 200);
    EXPECT_FLOAT_EQ(controls().steer, -0.5f);
    page->touch_move(1, 0, 200);  // far left: full lock, no further
    EXPECT_FLOAT_EQ(controls().steer, 1.0f);
    page->touch_end(1, 0, 200);
    EXPECT_EQ(controls().steer, 0);
    EXPECT_EQ(controls().throttle, 1);
    page->touch_end(0, tx, ty);
    page->touch_start(2, bx, by);
    EXPECT_EQ(controls().brake, 1);
    EXPECT_EQ(controls().throttle, 0);
    page->touch_end(2, bx, by);
    EXPECT_EQ(controls(), frontend::RideControls{});
}

TEST_F(PageTest, HidingThePageLetsGoOfEverythingAndPausesTheRace) {
    until_racing();
    for (int i = 0; i < 60 * 30 && page->session().race()->phase != racing::RacePhase::Racing; ++i) page->tick(1000.0 / 60);
    ASSERT_EQ(page->session().race()->phase, racing::RacePhase::Racing);
    auto [tx, ty] = middle(page->throttle_area());
    page->touch_start(0, tx, ty);
    page->hidden();
    page->tick(1000.0 / 60);
    EXPECT_EQ(controls(), frontend::RideControls{});
    EXPECT_TRUE(page->session().situation().race_paused);
    page->touch_end(0, tx, ty);  // the finger lifted while away changes nothing
    EXPECT_EQ(controls(), frontend::RideControls{});
}

TEST_F(PageTest, TheQuestionAnswersTapsOnItsButtonsOnly) {
    page->act(Intent::AskQuit);
    ASSERT_EQ(page->session().situation().asking, Question::Quit);
    auto [x, y] = middle(page->cell(0, 0));
    page->touch_start(0, x, y);
    page->touch_end(0, x, y);
    EXPECT_EQ(page->session().situation().asking, Question::Quit);
    auto [nx, ny] = middle(page->no_button());
    page->touch_start(0, nx, ny);
    page->touch_end(0, nx, ny);
    EXPECT_EQ(page->session().situation().asking, Question::None);
    EXPECT_FALSE(page->session().wants_quit());
}

TEST_F(PageTest, AFrameIsOneJsonTextOfWhatIsShown) {
    until_racing();
    const nlohmann::json shown = nlohmann::json::parse(page->frame());
    EXPECT_TRUE(shown.at("riding").get<bool>());
    EXPECT_GT(shown.at("race").at("track").size(), 10u);
    EXPECT_TRUE(shown.at("areas").contains("throttle"));
    EXPECT_FALSE(shown.contains("question"));
    // The track once: the page keeps it.
    EXPECT_FALSE(nlohmann::json::parse(page->frame()).at("race").contains("track"));
}

}  // namespace
