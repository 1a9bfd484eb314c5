// The page: the window's painters recorded as commands for the page's script,
// touches landing where those painters drew things (the riding corners, a
// finger dragged elsewhere steering, the question's buttons), a steady frame
// of the race painting nothing it painted before, the phone's tilt steering
// when chosen, and the page's sound.

#include "app/web/page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/web/page_sound.h"
#include "app/window/palette.h"
#include "progress/keys.h"
#include "support/even_text.h"
#include "support/rewarded_ad.h"

namespace {

using frontend::Intent;
using frontend::Question;
using window::Command;

// A frame's commands read back as the page's script reads them, checking as it goes.
struct Replayed {
    std::map<Command, int> count;
    std::vector<std::string> texts;
    std::vector<uint32_t> colours_of_rings;
    std::set<uint32_t> images_begun;
    struct Turned {
        std::vector<float> how;  // at x, at y, zoom, turn
        std::vector<float> to;
    };
    std::vector<Turned> turned;
    std::string fault;  // empty when the commands were whole and sound
};

std::vector<float> floats(std::span<const uint32_t> w, size_t at, size_t n) {
    std::vector<float> out(n);
    std::memcpy(out.data(), w.data() + at, n * sizeof(float));
    return out;
}

Replayed replay(const window::RecordingCanvas& canvas, std::set<uint32_t>& images) {
    Replayed r;
    const std::span<const uint32_t> w = canvas.words();
    const std::string& bytes = canvas.texts();
    size_t i = 0;
    int clips = 0;
    bool in_image = false;
    auto need = [&](size_t n) {
        if (i + n > w.size()) r.fault = "a command runs past the end at word " + std::to_string(i);
        return r.fault.empty();
    };
    // Operands after the code, and those of a list of points.
    constexpr size_t kOperands[] = {0, 1, 5, 5, 4, 2, 4, 5, 7, 4, 0, 3, 0, 9, 1, 10};
    while (i < w.size() && r.fault.empty()) {
        const uint32_t code = w[i++];
        if (code == 0 || code >= std::size(kOperands)) {
            r.fault = "an unknown command " + std::to_string(code);
            break;
        }
        const Command c = static_cast<Command>(code);
        if (!need(kOperands[code])) break;
        ++r.count[c];
        switch (c) {
            case Command::Band: i += kOperands[code] + 2 * size_t{w[i + 3]}; break;
            case Command::Polygon: i += kOperands[code] + 2 * size_t{w[i + 1]}; break;
            case Command::Ring: r.colours_of_rings.push_back(w[i]); i += kOperands[code]; break;
            case Command::Text: {
                const uint32_t at = w[i + 5], length = w[i + 6];
                if (size_t{at} + length > bytes.size()) r.fault = "a text past the texts' end";
                else r.texts.emplace_back(bytes.substr(at, length));
                i += kOperands[code];
                break;
            }
            case Command::Clip: ++clips; i += kOperands[code]; break;
            case Command::Unclip:
                if (--clips < 0) r.fault = "an unclip without its clip";
                break;
            case Command::ImageBegin:
                if (in_image) r.fault = "an image begun inside another";
                in_image = true;
                images.insert(w[i]);
                r.images_begun.insert(w[i]);
                i += kOperands[code];
                break;
            case Command::ImageEnd:
                if (!in_image) r.fault = "an image ended that was not begun";
                in_image = false;
                break;
            case Command::ImageDraw:
            case Command::ImageTurned:
                if (!images.count(w[i])) r.fault = "an image drawn that is not there: " + std::to_string(w[i]);
                if (c == Command::ImageTurned) r.turned.push_back({floats(w, i + 1, 4), floats(w, i + 5, 4)});
                i += kOperands[code];
                break;
            case Command::ImageDrop:
                images.erase(w[i]);
                i += kOperands[code];
                break;
            default: i += kOperands[code]; break;
        }
        if (i > w.size() && r.fault.empty()) r.fault = "a list of points runs past the end";
    }
    if (r.fault.empty() && clips != 0) r.fault = "a clip left on";
    if (r.fault.empty() && in_image) r.fault = "an image never ended";
    return r;
}

uint32_t word(window::Colour c) {
    return uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | uint32_t{c.a} << 24;
}

app::GameOptions options(const char* scene) {
    app::GameOptions o;
    o.store_path = ":memory:";
    o.seed = 7;
    o.scene = scene;
    return o;
}

struct PageTest : ::testing::Test {
    app::Game game{options("GamePlay")};
    testing_support::EvenText text;
    std::unique_ptr<web::Page> page;
    std::set<uint32_t> images;  // the pictures the page's script would hold

    // Before the game starts: what the store holds as the player left it.
    virtual void stored() {}
    void SetUp() override {
        stored();
        game.start();
        page = std::make_unique<web::Page>(game.world(), text);
        page->resize(390, 844);
    }
    // One animation frame: the game's frame and the page's drawing of it.
    Replayed frame() {
        page->tick(1000.0 / 60);
        return replay(page->paint(), images);
    }
    void until_racing() {
        frame();
        for (int i = 0; i < 60 * 30 && !page->session().situation().racing; ++i) frame();
        ASSERT_TRUE(page->session().situation().racing);
    }
    void until_riding() {
        until_racing();
        for (int i = 0; i < 60 * 30 && page->session().race()->phase != racekit::RacePhase::Racing; ++i) frame();
        ASSERT_EQ(page->session().race()->phase, racekit::RacePhase::Racing);
    }
    void tap(const window::Rect& r) {
        const float x = static_cast<float>(r.x + r.w / 2), y = static_cast<float>(r.y + r.h / 2);
        page->touch_start(0, x, y);
        page->touch_end(0, x, y);
    }
    const frontend::RideControls& controls() { return page->session().controls(); }
    static std::pair<float, float> middle(const window::Rect& r) {
        return {static_cast<float>(r.x + r.w / 2), static_cast<float>(r.y + r.h / 2)};
    }
};

TEST_F(PageTest, TheLowerCornersRideAndAFingerDraggedElsewhereSteers) {
    until_racing();
    auto [tx, ty] = middle(page->throttle_area());
    auto [bx, by] = middle(page->brake_area());
    EXPECT_GT(tx, 390 / 2);
    EXPECT_LT(bx, 390 / 2);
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
    until_riding();
    auto [tx, ty] = middle(page->throttle_area());
    page->touch_start(0, tx, ty);
    page->hidden();
    frame();
    EXPECT_EQ(controls(), frontend::RideControls{});
    EXPECT_TRUE(page->session().situation().race_paused);
    page->touch_end(0, tx, ty);  // the finger lifted while away changes nothing
    EXPECT_EQ(controls(), frontend::RideControls{});
}

TEST_F(PageTest, TheQuestionAnswersTapsOnItsButtonsWhereTheyAreDrawn) {
    frame();
    page->act(Intent::AskQuit);
    ASSERT_EQ(page->session().situation().asking, Question::Quit);
    const Replayed asked = frame();
    EXPECT_NE(std::find(asked.texts.begin(), asked.texts.end(), "No   N"), asked.texts.end());
    tap({0, 0, 20, 20});
    EXPECT_EQ(page->session().situation().asking, Question::Quit);
    const window::Rect no = page->no_button();
    EXPECT_GE(no.x, 0);
    EXPECT_LE(no.x + no.w, 390) << "the box fits a phone held upright";
    tap(no);
    EXPECT_EQ(page->session().situation().asking, Question::None);
    EXPECT_FALSE(page->session().wants_quit());
}

TEST_F(PageTest, ARaceIsDrawnWithTheWindowsArtAndItsTrackPaintedOnce) {
    until_riding();
    const Replayed first = frame();
    ASSERT_EQ(first.fault, "");
    // The player's ring on the track, every rider's name by its bike, the riding corners.
    EXPECT_NE(std::find(first.colours_of_rings.begin(), first.colours_of_rings.end(), word(window::palette::kPlayer)),
              first.colours_of_rings.end());
    for (const racekit::RacerView& r : page->session().race()->racers)
        EXPECT_TRUE(std::any_of(first.texts.begin(), first.texts.end(),
                                [&](const std::string& t) { return t.rfind(std::string(r.name), 0) == 0; }))
            << r.name;
    EXPECT_NE(std::find(first.texts.begin(), first.texts.end(), "THROTTLE"), first.texts.end());
    EXPECT_GT(first.count.at(Command::ImageDraw), 0);
    // A steady frame copies the track's pictures and paints none again.
    for (int i = 0; i < 30; ++i) {
        const Replayed later = frame();
        ASSERT_EQ(later.fault, "");
        EXPECT_TRUE(later.images_begun.empty()) << "frame " << i;
        EXPECT_GT(later.count.at(Command::ImageDraw), 0);
    }
}

// The player's heading up: the track's picture is handed to the page's script
// turned, over the whole race area, as the window turns it.
struct HeadingUpPageTest : PageTest {
    void stored() override { progress::keys::WindowHeadingUp.write(game.store(), 1); }
};

TEST_F(HeadingUpPageTest, TheTracksPictureIsDrawnTurned) {
    until_riding();
    page->touch_start(0, middle(page->throttle_area()).first, middle(page->throttle_area()).second);
    // Up the straight the heading is north and the view is not turned; the first corner turns it.
    Replayed r = frame();
    for (int i = 0; i < 60 * 30 && r.turned.empty() && r.fault.empty(); ++i) r = frame();
    ASSERT_EQ(r.fault, "");
    ASSERT_EQ(r.turned.size(), 1u) << "the ground, once";
    const Replayed::Turned& t = r.turned.front();
    EXPECT_GT(t.how[2], 0) << "a zoom";
    EXPECT_NE(t.how[3], 0) << "turned by the heading";
    EXPECT_EQ(t.to[0], 0);
    EXPECT_EQ(t.to[1], 0);
    EXPECT_EQ(t.to[2], 390) << "the race area's width";
}

TEST_F(PageTest, AButtonIsPressedWhereTheStateSaysItWasDrawn) {
    until_riding();
    const nlohmann::json shown = nlohmann::json::parse(page->state());
    EXPECT_TRUE(shown.at("riding").get<bool>());
    const auto& widgets = shown.at("widgets");
    auto pause = std::find_if(widgets.begin(), widgets.end(), [](const auto& w) { return w.at("text") == "Pause"; });
    ASSERT_NE(pause, widgets.end());
    const auto px = pause->at("px").get<std::vector<int>>();
    EXPECT_LE(px[0] + px[2], 390) << "on the canvas";
    tap({px[0], px[1], px[2], px[3]});
    frame();
    EXPECT_TRUE(page->session().situation().race_paused);
}

// In its first second a full-screen ad shows no way out and takes no tap on
// where its ✕ will be (a tap meant for the screen below must not close it unseen).
TEST_F(PageTest, AnAdsWaysOutShowAndAnswerOnlyAfterItsFirstSecond) {
    testing_support::RewardedAd ad(game.world());
    frame();
    ad.show();
    auto ways_out = [](const Replayed& r) {
        int n = 0;
        for (const char* t : {"\u2715", "Closing now forfeits the reward"})
            n += static_cast<int>(std::count(r.texts.begin(), r.texts.end(), t));
        return n;
    };
    auto closable = [&] { return nlohmann::json::parse(page->state()).at("ad").at("closable").get<bool>(); };
    const Replayed first = frame();
    ASSERT_TRUE(page->session().situation().ad_open);
    EXPECT_EQ(ways_out(first), 0);
    EXPECT_FALSE(closable());
    tap(page->ad_close());
    frame();
    EXPECT_TRUE(page->session().situation().ad_open) << "a tap in its first second";
    Replayed later;
    for (int i = 0; i < 60; ++i) later = frame();
    EXPECT_EQ(ways_out(later), 2);
    EXPECT_TRUE(closable());
    tap(page->ad_close());
    frame();
    EXPECT_FALSE(page->session().situation().ad_open);
    EXPECT_EQ(ad.rewards, 0) << "closed before its countdown ran out";
}

TEST(PageFrame, ItsWidgetsFollowTheScreenAsItChanges) {
    app::Game game{options("MainMenu")};
    game.start();
    testing_support::EvenText text;
    web::Page page(game.world(), text);
    for (int i = 0; i < 120; ++i) page.tick(1000.0 / 60);
    auto widgets = [&] { return nlohmann::json::parse(page.state()).at("widgets").dump(); };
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
    EXPECT_TRUE(nlohmann::json::parse(page->state()).at("tilt").get<bool>());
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
    EXPECT_FALSE(nlohmann::json::parse(page->state()).at("tilt").get<bool>());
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
