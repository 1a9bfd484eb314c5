// The page's touch: in a race the lower corners ride, a finger dragged
// elsewhere steers, and what covers the screen answers taps on its buttons.

#include "app/web/page.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/game.h"
#include "app/web/page_sound.h"
#include "progress/keys.h"

namespace {

using frontend::Intent;
using frontend::Question;

app::GameOptions options(const char* scene) {
    app::GameOptions o;
    o.store_path = ":memory:";
    o.seed = 7;
    o.scene = scene;
    return o;
}

struct PageTest : ::testing::Test {
    app::Game game{options("GamePlay")};
    std::unique_ptr<web::Page> page;

    // Before the game starts: what the store holds as the player left it.
    virtual void stored() {}
    void SetUp() override {
        stored();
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

TEST(PageFrame, ItsWidgetsFollowTheScreenAsItChanges) {
    app::Game game{options("MainMenu")};
    game.start();
    web::Page page(game.world());
    for (int i = 0; i < 120; ++i) page.tick(1000.0 / 60);
    auto widgets = [&] { return nlohmann::json::parse(page.frame()).at("widgets").dump(); };
    const std::string first = widgets();
    ASSERT_NE(first, "[]");
    EXPECT_EQ(widgets(), first) << "nothing moved, nothing changes";
    page.type_text("Zoë");
    const std::string typed = widgets();
    EXPECT_NE(typed, first) << "the name typed so far";
    EXPECT_NE(typed.find("Zoë"), std::string::npos);
    page.act(Intent::FocusNext);
    EXPECT_NE(widgets(), typed) << "the focus moved";
    page.act(Intent::FocusPrev);
    EXPECT_EQ(widgets(), typed) << "and back";
}

// The device's control chosen in the free-play menu: once the phone reports its tilt, the tilt steers and a dragged finger does not.
struct TiltPageTest : PageTest {
    void stored() override { progress::keys::Control.write(game.store(), 2); }
};

TEST_F(TiltPageTest, TheTiltSteersAndADragDoesNot) {
    until_racing();
    EXPECT_TRUE(nlohmann::json::parse(page->frame()).at("tilt").get<bool>());
    // No reading yet (no sensor, or the player refused it): the finger steers.
    page->touch_start(1, 195, 200);
    page->touch_move(1, 195 + 39, 200);
    EXPECT_FLOAT_EQ(controls().steer, -0.5f);
    page->touch_end(1, 195 + 39, 200);
    struct Case {
        float degrees, steer;
    } cases[] = {{15, -0.5f}, {-15, 0.5f}, {90, -1}, {-90, 1}, {0, 0}};
    for (const Case& c : cases) {
        page->tilt(c.degrees);
        EXPECT_FLOAT_EQ(controls().steer, c.steer) << c.degrees << " degrees";
    }
    page->tilt(std::nanf(""));
    EXPECT_EQ(controls().steer, 0) << "a reading that is no number changes nothing";
    page->touch_start(1, 195, 200);
    page->touch_move(1, 195 + 39, 200);
    EXPECT_EQ(controls().steer, 0);
    page->touch_end(1, 195 + 39, 200);
}

TEST_F(PageTest, WithoutTheDeviceChosenTheTiltIsIgnored) {
    until_racing();
    EXPECT_FALSE(nlohmann::json::parse(page->frame()).at("tilt").get<bool>());
    page->tilt(20);
    EXPECT_EQ(controls().steer, 0);
}

// The page's sound, pulled as Web Audio pulls it, from the menu with its music.
struct PageSoundTest : ::testing::TestWithParam<bool> {
    app::Game game{options("MainMenu")};
    float loudest(web::PageSound& sound, engine::World& world, int seconds) {
        float most = 0;
        for (int i = 0; i < seconds * 60; ++i) {
            world.frame();
            sound.update(world);
            const float* planes = sound.render(735);  // a frame's share at 44100 a second
            for (int k = 0; k < 2 * 735; ++k) most = std::max(most, std::abs(planes[k]));
        }
        return most;
    }
};

TEST_P(PageSoundTest, TheMenuIsHeardUnlessBothSwitchesAreOff) {
    const bool switched_off = GetParam();
    if (switched_off) {
        progress::keys::SoundSetting.write(game.store(), 0);
        progress::keys::MusicSetting.write(game.store(), 0);
    }
    game.start();
    web::PageSound sound;
    const float most = loudest(sound, game.world(), 3);
    if (switched_off) EXPECT_EQ(most, 0);
    else EXPECT_GT(most, 0.05f);
    EXPECT_LE(most, 1.0f);
}
INSTANTIATE_TEST_SUITE_P(Switches, PageSoundTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BothOff" : "On"; });

}  // namespace
