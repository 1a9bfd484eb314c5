// The whole career in the page, played as a phone player plays it on a
// 390x844 screen: every menu by taps on its buttons, every race by the riding
// corners and a dragged finger, through web::Page's touch alone. The bot
// reads what a player sees (the screen's buttons, the race's track and
// riders, the garage's prices) to choose; everything it does is a touch.
// Built into the engine's WebAssembly tests too, so the page's own build
// plays all thirty levels under node.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/console/console.h"
#include "app/game.h"
#include "app/web/page.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/racer.h"
#include "platform/racekit/race_view.h"
#include "progress/keys.h"
#include "race/race_bot.h"
#include "support/even_text.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr float kWidth = 390, kHeight = 844;
// Where the steering finger rests: above the grid, on no button.
constexpr float kSteerX = kWidth / 2, kSteerY = 150;
// How far the page's full lock is dragged (a fifth of the width).
constexpr float kFullLockDrag = kWidth * 0.2f;
enum Finger : int { kThrottle, kBrake, kSteer };

class PagePlayer {
public:
    explicit PagePlayer(uint64_t seed)
        : game_([&] {
              app::GameOptions o;
              o.store_path = ":memory:";
              o.seed = seed;
              return o;
          }()),
          console_(game_) {
        game_.start();
        page_ = std::make_unique<web::Page>(game_.world(), text_);
        page_->resize(kWidth, kHeight);
    }

    store::PreferenceStore& store() { return game_.store(); }

    // Real time passing on the phone: the page's animation frames.
    void wait(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            page_->tick(kFrameMs);
            close_any_ad();
        }
    }

    // The widget the player sees: by its object's name, or (for `text`) its words.
    const frontend::Widget* find(std::string_view name, bool by_text = false) {
        for (const frontend::Widget& w : page_->session().layout().widgets) {
            if (!w.object || !w.object->active_in_hierarchy()) continue;
            if (by_text ? w.text == name : w.object->name() == name) return &w;
        }
        return nullptr;
    }

    // Waits for the button and taps its middle, as a finger does.
    void tap(std::string_view name, bool by_text = false) {
        for (int i = 0; i < 600 && !find(name, by_text); ++i) wait();
        const frontend::Widget* w = find(name, by_text);
        if (!w) throw std::runtime_error("no " + std::string(name) + " to tap in " + game_.world().scene_name());
        const web::Rect r = page_->place(w->rect);
        page_->touch_start(0, r.x + r.w / 2, r.y + r.h / 2);
        page_->touch_end(0, r.x + r.w / 2, r.y + r.h / 2);
        wait(2);
    }
    void wait_for(std::string_view text) {
        for (int i = 0; i < 60 * 30 && !find(text, true); ++i) wait();
        if (!find(text, true)) throw std::runtime_error("never showed " + std::string(text));
    }

    // The first start: a name typed, the gift claimed.
    void sign_up() {
        for (int i = 0; i < 60 * 30 && !page_->session().situation().editing; ++i) wait();
        page_->type_text("Bot");
        page_->key("press");  // the keyboard's Go sends the name, as OK does
        tap("Claim 500", true);
    }

    // The garage's steps as taps on its buttons.
    void in_the_garage(const race_test::GarageStep& step) {
        using race_test::GarageStep;
        switch (step.kind) {
            case GarageStep::ShowBike: tap("Bike" + std::to_string(step.index) + "Button"); break;
            case GarageStep::BuyBike: tap("BuyButton"); break;
            case GarageStep::SelectBike: tap("SelectButton"); break;
            case GarageStep::Upgrade: {
                tap("UpgradeButton");
                std::string button = step.op;  // "SpeedUpgrade" is pressed by "SpeedUpgradeButton"
                if (button == "BreakingUpgrade") button = "BrakingUpgrade";
                tap(button + "Button");
                tap("CloseButton");
                break;
            }
            case GarageStep::BuyRider: throw std::runtime_error("this player buys no riders");
        }
    }

    // From the main menu to the race the career ladder offers, shopping on the way.
    void to_the_race(bool lost) {
        tap("PlayButton");
        wait_for("GARAGE");
        race_test::go_shopping(game_.world(), [this](const race_test::GarageStep& s) { in_the_garage(s); },
                               race_test::ShoppingPlan::UpgradesFirst, lost, race_test::UpgradeOrder::Balanced);
        tap("Next", true);
        wait_for("RIDERS");
        tap("Next", true);
        wait_for("CAREER");
        tap("Race!", true);
    }

    // Rides the race by touch to its result; true for a win.
    bool ride(const race_test::RidingStyle& style) {
        engine::World& world = game_.world();
        for (int i = 0; i < 60 * 60 && !page_->session().situation().racing; ++i) wait();
        racekit::RaceManager* race = racekit::RaceManager::of(world);
        if (!race) throw std::runtime_error("no race in " + world.scene_name());
        const race_test::TrackPlan track = race_test::TrackPlan::read(console_);
        hold(kThrottle, true);  // open as the lights go
        for (int i = 0; i < 60 * 60 && !race->bikes_ride(); ++i) wait();
        const racekit::BikeStats bike = race->player()->stats();
        page_->touch_start(kSteer, kSteerX, kSteerY);
        racekit::RaceView view;
        for (int i = 0; i < 400 * 60 && !race->completed(); ++i) {
            racekit::read_race_view(world, view);
            ride_a_frame(race_test::decide_riding(view, track, bike, style), view);
            wait();
        }
        hold(kThrottle, false);
        hold(kBrake, false);
        page_->touch_end(kSteer, kSteerX, kSteerY);
        const bool won = race->player()->finish_order == 1;
        for (int i = 0; i < 60 * 30 && !page_->session().shown().result; ++i) wait();
        return won;
    }

    void home() { tap("HomeButton"); }

private:
    // The riding corners take only a whole press: the throttle is held while
    // the bike is slower than the bot wants, the steering finger dragged as
    // far as its steer.
    void ride_a_frame(const race_test::RiderInputs& in, const racekit::RaceView& view) {
        float speed = 0;
        for (const racekit::RacerView& r : view.racers)
            if (r.player) speed = r.speed;
        hold(kBrake, in.brake > 0);
        hold(kThrottle, in.brake <= 0 && (in.throttle >= 0.99f || speed < in.wanted_speed));
        page_->touch_move(kSteer, kSteerX - in.steer * kFullLockDrag, kSteerY);
    }

    void hold(Finger f, bool down) {
        if (held_[f] == down) return;
        const web::Rect r = f == kThrottle ? page_->throttle_area() : page_->brake_area();
        if (down) page_->touch_start(f, r.x + r.w / 2, r.y + r.h / 2);
        else page_->touch_end(f, r.x + r.w / 2, r.y + r.h / 2);
        held_[f] = down;
    }

    // A full-screen ad is closed with its close button once it lets the player.
    void close_any_ad() {
        const frontend::Shown shown = page_->session().shown();
        if (!shown.ad || shown.ad->seconds_left > 0) return;
        const web::Rect c = page_->ad_close();
        page_->touch_start(9, c.x + c.w / 2, c.y + c.h / 2);
        page_->touch_end(9, c.x + c.w / 2, c.y + c.h / 2);
    }

    app::Game game_;
    app::Console console_;  // reads the race's track, as the race's own read-out shows it
    testing_support::EvenText text_;
    std::unique_ptr<web::Page> page_;
    bool held_[2] = {false, false};
};

TEST(PageCareer, AllThirtyLevelsArePlayedByTapsAndTouches) {
    PagePlayer player(11);
    player.sign_up();
    std::string story;
    bool lost = false, won_all = false;
    for (int races = 0; races < 60 && !won_all; ++races) {
        const int level = progress::keys::UnlockedLevel.read(player.store());
        player.to_the_race(lost);
        const bool won = player.ride(race_test::kSteadyRider);
        story += "L" + std::to_string(level) + (won ? " won" : " lost") + "; ";
        lost = !won;
        won_all = won && level == 29;
        if (!won_all) player.home();
    }
    EXPECT_TRUE(won_all) << story;
    // Bought in the garage by taps: no first bike wins the last levels.
    EXPECT_GT(progress::keys::CurrentBike.read(player.store()), 0) << story;
}

}  // namespace
