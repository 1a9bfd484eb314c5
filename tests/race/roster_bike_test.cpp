// A bike added as one row of the roster, and nothing else: the garage sells
// it, the race puts the player on it, and the computer riders' bikes of its
// speed ride with its ratings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "app/game.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/widgets.h"
#include "platform/racekit/ai_motorbike_controller.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/racer.h"

namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The shipped scenes, their roster one bike longer.
const std::string& scenes_with_a_sixth_bike() {
    static const std::string dir = [] {
        const fs::path to = fs::temp_directory_path() / ("throttle_sixth_bike_" + std::to_string(::getpid()));
        fs::remove_all(to);
        fs::copy(engine::default_scenes_dir(), to, fs::copy_options::recursive);
        const fs::path roster = to / "resources" / "Bikes" / "Roster.json";
        json table = json::parse(std::ifstream(roster));
        table["rows"].push_back({"Track 1500", 40000, 0, 330, 95, 95, 95, 335, 98, 98, 98, 4, 3, 3, 3, "<=o=======o=>"});
        std::ofstream(roster) << table.dump();
        return to.string();
    }();
    return dir;
}

class SixthBike : public ::testing::Test {
protected:
    static app::GameOptions options() {
        app::GameOptions o;
        o.store_path = ":memory:";
        o.seed = 7;
        o.scene = "MainMenu";
        o.scenes_dir = scenes_with_a_sixth_bike();
        return o;
    }
    std::string run(const std::string& line) { return console_.handle(line).value_or("(no reply)"); }
    void ok(const std::string& line) { ASSERT_EQ(run(line), "ok") << line; }

    app::Game game_{options()};
    app::Console console_{game_};
};

TEST_F(SixthBike, IsBoughtInTheGarageRacedAndMetAsARival) {
    game_.store().set_string("FirstInstall", "NO");
    game_.store().set_int("TotalCoins", 44000);
    game_.start();
    ok("frame 1");
    ok("click Menu/Home/PlayButton");
    ok("click Menu/Garage/Bike5Button");
    EXPECT_EQ(game_.world().find("Menu/Garage/Price")->get_component<engine::Label>()->text, "40000");
    EXPECT_EQ(run("get GarageManager.bikeAttributes[5].BikeName"), R"(ok "Track 1500")");
    ok("click Menu/Garage/BuyButton");
    ok("click Menu/Garage/SelectButton");
    // Its first speed level costs 4 000 and adds its own step.
    ok("click Menu/Garage/UpgradeButton");
    ok("click Menu/Garage/UpgradePnl/SpeedUpgradeButton");
    EXPECT_EQ(run("pref Speed5"), R"(ok {"type":"int","value":334})");
    EXPECT_EQ(run("pref TotalCoins"), R"(ok {"type":"int","value":0})");
    EXPECT_EQ(run("pref LockStatus5"), R"(ok {"type":"int","value":1})");
    EXPECT_EQ(run("pref CurrentBike"), R"(ok {"type":"int","value":5})");

    ok("load GamePlay");
    ok("frame 1");
    racekit::RaceManager& race = *racekit::RaceManager::of(game_.world());
    ASSERT_NE(race.player(), nullptr);
    EXPECT_EQ(race.player()->game_object().name(), "Bike5");
    EXPECT_EQ(race.player()->stats().braking, 95);
    EXPECT_EQ(race.player()->stats().handling, 95);

    // A rider on a bike of its speed has its ratings; one between it and the
    // next class down, ratings between theirs.
    auto* rival = game_.world().find_component<racekit::AIMotorbikeController>();
    ASSERT_NE(rival, nullptr);
    rival->top_speed = 330;
    EXPECT_EQ(rival->stats().braking, 95);
    rival->top_speed = 313.5f;
    EXPECT_EQ(rival->stats().torque, 90);
}

}  // namespace
