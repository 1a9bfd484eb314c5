// The game's events as the console's `events` gives them: for each thing a
// player does in the shipped scenes, and each way a race ends, what is told,
// in order, with its facts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "race/race_world.h"

namespace {

using race_test::json;
using race_test::RaceWorld;

// One row of a table. The world is built from `prefs` and `scene`, `before` and then `lines` are
// run as console commands, and what `lines` caused is compared whole with `told`, parsed as JSON.
// Order and every field count, so an event too many fails the row just as a missing one does.
struct Case {
    const char* action;
    const char* scene;
    RaceWorld::Prefs prefs;
    std::vector<std::string> before;  // lines that bring the game to the action; what they tell is not looked at
    std::vector<std::string> lines;   // the action
    std::vector<std::string> kinds;   // the kinds looked at; empty: all
    const char* told;                 // the events, without the frames they came in
};

// Marks the store as one already played on. The row that names the player passes empty prefs
// instead, and so finds the name panel and the welcome gift in front of it.
void returning(store::PreferenceStore& s, int coins) {
    s.set_string("FirstInstall", "NO");
    s.set_int("TotalCoins", coins);
}

// The coins are captured by value because the callable is kept in a table and run only when
// `check` builds the world, long after this call has returned.
RaceWorld::Prefs with_coins(int coins) {
    return [coins](store::PreferenceStore& s) { returning(s, coins); };
}

// What the action told, the kinds looked at only, without frames.
json told(RaceWorld& r, const Case& c) {
    // Starts as an empty array and not as null, so a row that expects `[]` would compare equal
    // when no event is kept.
    json out = json::array();
    // Reading takes the events out of the console: a second call would not give them again. Each
    // one is copied, so the erase below touches only the copy.
    for (json e : r.value("events")) {
        const std::string kind = e["kind"];
        // The filter drops other kinds but keeps the order of those left, so the order between two
        // kinds, such as coins before level-won, is still checked.
        if (!c.kinds.empty() && std::find(c.kinds.begin(), c.kinds.end(), kind) == c.kinds.end()) continue;
        e.erase("frame");
        out.push_back(e);
    }
    return out;
}

// Returns void, as the ASSERT macros require. A failed ASSERT leaves only this function, so the
// loops in the tests go on to the next row.
void check(const Case& c) {
    RaceWorld r(c.prefs, c.scene);
    for (const auto& line : c.before) {
        // Each reply must begin with "ok". Without this a mistyped path in the setup would show up
        // only later, as a puzzling difference in the events.
        std::string reply = r.run(line);
        ASSERT_EQ(reply.substr(0, 2), "ok") << c.action << ": " << line << " -> " << reply;
    }
    // Reads and drops what the setup told. Since each event is given once, the next read begins
    // with the action.
    r.value("events");
    for (const auto& line : c.lines) {
        std::string reply = r.run(line);
        ASSERT_EQ(reply.substr(0, 2), "ok") << c.action << ": " << line << " -> " << reply;
    }
    EXPECT_EQ(told(r, c), json::parse(c.told)) << c.action;
}

// The menu's first frame starts it (the stored profile read, the first-run panel up).
const std::vector<std::string> kGarage = {"frame 1", "click Menu/Home/PlayButton"};
// Goes one click further than `kGarage`, to the Street 250. With `kGarage` alone the garage still
// shows the Rookie 125, which the select row relies on.
const std::vector<std::string> kStreet250 = {"frame 1", "click Menu/Home/PlayButton", "click Menu/Garage/Bike1Button"};

// A purchase tells the coins first and then the thing bought: 1050 - 900 leaves 150. A refusal
// tells no change of coins, only what was short: 900 - 500 = 400, or 30 - 29 = 1 for the upgrade.
TEST(Events, EachThingThePlayerDoesInTheMenuIsToldInOrder) {
    const Case cases[] = {
        {"buy a bike", "MainMenu", with_coins(1050), kStreet250, {"click Menu/Garage/BuyButton"}, {},
         R"([{"kind":"coins","before":1050,"after":150,"why":"purchase"},
             {"kind":"bought","item":"bike","what":"Street 250","price":900}])"},
        {"short of coins for a bike", "MainMenu", with_coins(500), kStreet250, {"click Menu/Garage/BuyButton"}, {},
         R"([{"kind":"refused","item":"bike","what":"Street 250","why":"not enough coins","short":400}])"},
        {"upgrade to the cap, then once more",
         "MainMenu",
         [](store::PreferenceStore& s) {
             // The two upgrades cost 30 and 60, so 910 coins are left at the third try. Its
             // refusal can then come only from the cap and not from the price.
             returning(s, 1000);
             s.set_int("Speed0", 73);  // the cap of the Rookie 125 is 76
         },
         {"frame 1", "click Menu/Home/PlayButton", "click Menu/Garage/UpgradeButton"},
         {"click Menu/Garage/UpgradePnl/SpeedUpgradeButton", "click Menu/Garage/UpgradePnl/SpeedUpgradeButton",
          "call GarageManager.SpeedUpgrade"},
         {},
         R"([{"kind":"coins","before":1000,"after":970,"why":"upgrade"},
             {"kind":"bought","item":"upgrade","what":"Speed","bike":"Rookie 125","price":30,"before":73,"after":76},
             {"kind":"coins","before":970,"after":910,"why":"upgrade"},
             {"kind":"bought","item":"upgrade","what":"Speed","bike":"Rookie 125","price":60,"before":76,"after":79},
             {"kind":"refused","item":"upgrade","what":"Speed","bike":"Rookie 125","why":"at its cap","short":0}])"},
        {"short of coins for an upgrade", "MainMenu", with_coins(29), {"frame 1", "click Menu/Home/PlayButton", "click Menu/Garage/UpgradeButton"},
         {"click Menu/Garage/UpgradePnl/SpeedUpgradeButton"}, {},
         R"([{"kind":"refused","item":"upgrade","what":"Speed","bike":"Rookie 125","why":"not enough coins","short":1}])"},
        {"select the bike in use", "MainMenu", with_coins(0), kGarage, {"click Menu/Garage/SelectButton"}, {},
         R"([{"kind":"selected","item":"bike","what":"Rookie 125"}])"},
        {"buy a rider", "MainMenu", with_coins(800), {"frame 1", "click Menu/Home/RidersButton", "frame 1", "click Menu/Riders/RightButton", "frame 1"},
         {"click Menu/Riders/BuyButton"}, {},
         R"([{"kind":"coins","before":800,"after":0,"why":"purchase"},
             {"kind":"bought","item":"rider","what":"Luna","price":800}])"},
        {"name yourself and take the gift", "MainMenu", {}, {"frame 1"},
         {R"(type Menu/ProfilePnl/NameInput "Zoë 日本")", "click Menu/ProfilePnl/OkButton", "click Menu/SignUpRewardPnl/ClaimButton"}, {},
         R"([{"kind":"changed","item":"name","what":"Zoë 日本"},
             {"kind":"coins","before":0,"after":500,"why":"welcome gift"}])"},
        {"choose an avatar", "MainMenu", with_coins(0), {"frame 1", "click Menu/Home/ProfileButton", "click Menu/Profile/ChooseAvatarButton"},
         {"click Menu/AvatarChoosePnl/Avatar3Button"}, {}, R"([{"kind":"selected","item":"avatar","what":"Bear"}])"},
        {"switch the sound off and on", "MainMenu", with_coins(0), {"frame 1", "click Menu/Home/SettingsButton"},
         {"click Menu/Settings/SoundOn", "click Menu/Settings/SoundOff"}, {},
         R"([{"kind":"changed","item":"setting","what":"Sound","on":false},
             {"kind":"changed","item":"setting","what":"Sound","on":true}])"},
    };
    // Every row gets a world of its own, so no coins or purchases carry over from one to the next.
    for (const Case& c : cases) check(c);
}

// A race tells other kinds as well, laps among them. These are the ones that settle how it ended
// and what it paid.
const std::vector<std::string> kEndings = {"coins", "level-won", "level-lost", "reward-paid", "reward-missed"};
// Thirty frames past the start, which is the half second the won and lost rows give as their time.
const std::vector<std::string> kToTheLine = {"frame " + std::to_string(race_test::kGoFrame + 30)};
// Through the finish shot and the race-complete panels.
const std::string kPanels = "frame " + std::to_string(2 * 60 * 5 / 2 + 60);

// First place pays 500, so 120 becomes 620; second place pays nothing and tells no coins. The ad
// rows win the race in their setup, whose events are dropped, so the doubled reward starts from
// 620 and ends at 1120. To make the ad fail, both ad networks are set to fail.
TEST(Events, EachWayARaceEndsIsToldInOrder) {
    const Case cases[] = {
        {"a race won", "GamePlay", with_coins(120), kToTheLine, {"race finish 1", kPanels}, kEndings,
         R"([{"kind":"coins","before":120,"after":620,"why":"race"},
             {"kind":"level-won","level":0,"position":1,"coins":500,"time":0.5000002,"best":null}])"},
        {"a race lost", "GamePlay", with_coins(120), kToTheLine, {"race finish 2", kPanels}, kEndings,
         R"([{"kind":"level-lost","level":0,"position":2,"time":0.5000002,"best":null}])"},
        {"the double reward paid", "GamePlay", with_coins(120), {kToTheLine[0], "race finish 1", kPanels},
         {"click Canvas/RaceCompletePanel/DoubleRewardButtonl", "frame 5"}, kEndings,
         R"([{"kind":"coins","before":620,"after":1120,"why":"double reward"},
             {"kind":"reward-paid","coins":500,"why":"double reward"}])"},
        {"the rewarded ad given up", "GamePlay", with_coins(120), {kToTheLine[0], "race finish 1", kPanels, "ads present"},
         {"click Canvas/RaceCompletePanel/DoubleRewardButtonl", "frame 5", "ads close", "frame 5"}, kEndings,
         R"([{"kind":"reward-missed","why":"closed early"}])"},
        {"the rewarded ad failing to show", "GamePlay", with_coins(120),
         {kToTheLine[0], "race finish 1", kPanels, "ads admob rewarded outcome fail", "ads max rewarded outcome fail"},
         {"click Canvas/RaceCompletePanel/DoubleRewardButtonl", "frame 5"}, kEndings,
         R"([{"kind":"reward-missed","why":"failed to show"}])"},
    };
    for (const Case& c : cases) check(c);
}

TEST(Events, AFreeRidesLapsAreToldAsARacesAre) {
    // At sixty frames a second, 2600 frames are about 43.3 seconds: enough for one lap of 40.8 and
    // too few for a second. "fell" is among the kinds so that a fall on the way would fail the
    // test.
    check({"a lap of the free ride", "Completeplayer", {}, {"frame 60"}, {"input throttle 1", "frame 2600"}, {"lap", "fell"},
           R"([{"kind":"lap","who":"You","player":true,"lap":1,"time":40.78484}])"});
}

// `check` always reads once before the action, so it cannot show what a first read holds. This
// test makes that first read itself.
TEST(Events, TheConsoleReadsEachEventOnceAndTheFirstReadFromTheStart) {
    RaceWorld r(with_coins(1050), "MainMenu");
    r.frames(1);
    r.ok("click Menu/Home/PlayButton");
    r.ok("click Menu/Garage/SelectButton");
    json first = r.value("events");
    // Must stop the test here when nothing was told, since `back()` on an empty array is
    // undefined.
    ASSERT_FALSE(first.empty());
    // Only the last event is checked, as the first read may also hold what was told while the menu
    // started.
    EXPECT_EQ(first.back()["kind"], "selected");
    EXPECT_EQ(r.value("events"), json::array()) << "nothing new";
    // Goes through `run` and not `ok`, because the error reply is itself what is compared.
    EXPECT_EQ(r.run("events now"), "error takes no arguments");
}

}  // namespace
