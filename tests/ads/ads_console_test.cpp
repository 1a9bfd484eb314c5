// The console's ads commands, and where the ad controllers come from: the
// splash scene, and the template placed when a run starts in another scene.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ads_world.h"
#include "app/console/console.h"
#include "app/game.h"
#include "platform/engine/scene_catalog.h"

namespace {

// Starts a game with an in-memory store and a fixed seed, so runs do not share saved coins or
// differ by chance. Tests on the fixtures pass their folder; the others leave it empty to run the
// shipped scenes.
app::GameOptions options(const std::string& scene, const std::string& scenes_dir = {}) {
    app::GameOptions o;
    o.store_path = ":memory:";
    o.seed = 1;
    o.scene = scene;
    o.scenes_dir = scenes_dir;
    return o;
}

// A console command and the exact reply it must give.
struct Line {
    const char* command;
    const char* reply;
};

void run(app::Console& c, const std::vector<Line>& lines) {
    // The commands run in order on one game, so a line depends on those above it. A mismatch is
    // reported with its command and the rest still run. A command without a reply compares as
    // "(none)".
    for (const Line& l : lines) EXPECT_EQ(c.handle(l.command).value_or("(none)"), l.reply) << l.command;
}

TEST(AdsConsole, RulesAndTheRecordOfCalls) {
    app::Game game(options("Ads", ads_test::ads_fixtures()));
    game.start();
    app::Console c(game);
    // Reading the calls empties the record: the first read takes "max.init", so the second begins
    // with AppLovin's loads. AdMob's interstitial fails within the three frames, so the request
    // falls back to AppLovin, then destroys and reloads AdMob's, which is why it reads as not
    // loaded. The units of formats that were never requested are null. The closing rule commands
    // check that well-formed settings are accepted.
    run(c,
        {
            {"ads calls", R"(ok ["max.init"])"},
            {"ads admob interstitial fill no", "ok"},
            {"frame 3", "ok"},
            {"call GoogleAdMobController.ShowInterstitialAd", "ok"},
            {"ads calls",
             R"(ok ["max.interstitial.load","max.rewarded.load","admob.init","admob.rewarded.load","admob.interstitial.load","max.interstitial.show","admob.interstitial.destroy","admob.interstitial.load"])"},
            {"ads units",
             R"(ok {"admob":{"interstitial":"admob-interstitial-unit","rewarded":"admob-rewarded-unit","rewarded-interstitial":null,"banner":null},"max":{"interstitial":"max-interstitial-unit","rewarded":"max-rewarded-unit"}})"},
            {"get GoogleAdMobController.interstitialAd", R"(ok {"loaded":false})"},
            {"get GoogleAdMobController.rewardedAd", R"(ok {"loaded":true})"},
            {"get GoogleAdMobController.bannerView", "ok null"},
            {"ads admob rewarded outcome skip", "ok"},
            {"ads admob rewarded reward-delay 2", "ok"},
            {"ads admob init-delay never", "ok"},
            {"ads max interstitial latency 0.5", "ok"},
            {"ads max rewarded-interstitial fill yes", "ok"},
        });
}

TEST(AdsConsole, MalformedCommandsChangeNothing) {
    app::Game game(options("Ads", ads_test::ads_fixtures()));
    game.start();
    app::Console c(game);
    // The cases cover missing and surplus words, unknown networks and formats, and bad values.
    // Some words are valid elsewhere: "never" suits an init-delay but not a latency, and an
    // outcome belongs to rewarded ads, not interstitials.
    const std::vector<Line> lines = {
        {"ads", "error"},
        {"ads google init-delay 1", "error"},
        {"ads admob", "error"},
        {"ads admob init-delay soon", "error"},
        {"ads admob init-delay -1", "error"},
        {"ads admob mrec fill no", "error"},
        {"ads admob video fill no", "error"},
        {"ads max interstitial fill maybe", "error"},
        {"ads max interstitial latency never", "error"},
        {"ads max interstitial outcome skip", "error"},
        {"ads max rewarded outcome later", "error"},
        {"ads max rewarded reward-delay 1e9", "error"},
        {"ads calls now", "error"},
    };
    for (const Line& l : lines) {
        std::string reply = c.handle(l.command).value_or("");
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. The message after "error " is left open, which is why run is not used. A missing
        // reply becomes an empty string and fails.
        EXPECT_EQ(reply.rfind("error ", 0), 0u) << l.command << " -> " << reply;
    }
}

TEST(AdScenes, TheSplashCarriesTheSameControllersAsTheTemplate) {
    const std::string dir = engine::default_scenes_dir();
    // A file that cannot be opened makes the parse below throw, so a missing scene or template
    // fails the test.
    std::ifstream splash_in(dir + "/Splash.json"), template_in(dir + "/resources/Services/AdControllers.json");
    auto splash = nlohmann::json::parse(splash_in);
    auto placed = nlohmann::json::parse(template_in)["object"];
    nlohmann::json found;
    for (const auto& o : splash["objects"])
        if (o["name"] == placed["name"]) found = o;
    // The whole object is compared, nested values included, so a change to the controllers in one
    // file must be made in the other too. If the splash has no object of that name, found stays
    // null and the comparison fails.
    EXPECT_EQ(found, placed);
}

TEST(AdScenes, StartingInAnotherSceneStillGivesOneOfEachController) {
    // The template is placed first; the splash's own copies then remove themselves.
    for (const char* scene : {"MainMenu", "Splash"}) {
        app::Game game(options(scene));
        game.start();
        // One frame gives surplus copies time to remove themselves and lets the surviving pair
        // make its first calls.
        game.world().frame();
        int admob = 0, max = 0;
        for (engine::Component* c : game.world().components()) {
            // The list can hold empty slots and components whose object is already on its way out;
            // neither counts as a controller.
            if (!c || c->game_object().destroying()) continue;
            // A matching type adds true, which counts as 1.
            admob += dynamic_cast<ads::GoogleAdMobController*>(c) != nullptr;
            max += dynamic_cast<ads::ApplovinAdController*>(c) != nullptr;
        }
        EXPECT_EQ(admob, 1) << scene;
        EXPECT_EQ(max, 1) << scene;
        // Stops the test here if no controller is registered, since the next line dereferences it.
        ASSERT_TRUE(ads::GoogleAdMobController::admob_controller.get(game.world())) << scene;
        EXPECT_TRUE(ads::GoogleAdMobController::admob_controller.deref(game.world()).game_object().survives_loads()) << scene;
        // Each call appears once, so the copies did not reach the SDK before they were removed.
        EXPECT_EQ(game.world().service<adsdk::AdRecord>().take_calls(),
                  (std::vector<std::string>{"max.init", "max.interstitial.load", "max.rewarded.load", "admob.init"}))
            << scene;
    }
}

TEST(AdScenes, InitialisationDelaysFromTheCommandLine) {
    app::GameOptions o = options("Ads", ads_test::ads_fixtures());
    // These settings are strings, as given on the command line, and take effect when the game
    // starts.
    o.extra["max-init"] = "never";
    o.extra["admob-init"] = "0.5";
    app::Game game(o);
    game.start();
    app::Console c(game);
    // Half a second is 30 frames, so after 30 AdMob has not yet created an interstitial. Two more
    // frames cover the end of initialisation and the load. AppLovin never initialises, so it has
    // no rewarded video.
    run(c, {
               {"frame 30", "ok"},
               {"get GoogleAdMobController.interstitialAd", "ok null"},
               {"frame 2", "ok"},
               {"get GoogleAdMobController.interstitialAd", R"(ok {"loaded":true})"},
               {"call ApplovinAdController.IsRewardedVideoReady", "ok false"},
           });

    app::GameOptions bad = options("Ads", ads_test::ads_fixtures());
    bad.extra["admob-init"] = "soon";
    app::Game broken(bad);
    // The bad value is accepted when the game is constructed and rejected by start, so start is
    // the call that must throw.
    EXPECT_THROW(broken.start(), std::invalid_argument);
}

// Each controller has an object of its own under the surviving one: AppLovin's
// can go alone, and AdMob then skips the fallback it would have asked.
TEST(AdScenes, WithAppLovinRemovedAdMobSkipsItsFallbacks) {
    {
        app::Game game(options("MainMenu"));
        game.start();
        app::Console c(game);
        // AppLovin is destroyed before the first frame: its start-up call is already on record,
        // but its loads are never requested. With AdMob held uninitialised, both show requests
        // leave nothing but AdMob loads.
        run(c, {
                   {"destroy AdControllers/AppLovin", "ok"},
                   {"get GoogleAdMobController",
                    R"(ok {"name":"AdMob","path":"AdControllers/AdMob","active":true,"tag":"Untagged","position":[0,0,0],"euler":[0,0,0]})"},
                   {"ads admob init-delay never", "ok"},
                   {"frame 2", "ok"},
                   {"ads calls", R"(ok ["max.init","admob.init"])"},
                   // Before AdMob has initialised: each request would have gone to AppLovin.
                   {"call GoogleAdMobController.ShowInterstitialAd", "ok"},
                   {"call GoogleAdMobController.ShowRewardedAd", "ok"},
                   {"call GoogleAdMobController.IsRewardedVideoReady", "ok false"},
                   {"ads calls", R"(ok ["admob.interstitial.load","admob.rewarded.load"])"},
               });
        // Confirms that the controller is really gone, so the results above do not come from one
        // that merely had no ad.
        EXPECT_EQ(c.handle("get ApplovinAdController").value_or("").rfind("error ", 0), 0u);
        // Drops the three characters of "ok " and reads the rest as a JSON array of log lines.
        const auto lines = nlohmann::json::parse(c.handle("log").value_or("ok []").substr(3)).get<std::vector<std::string>>();
        // The line is written before the fallback is found to be absent, so it appears although
        // AppLovin showed nothing.
        EXPECT_TRUE(ads_test::has_line(lines, "Loading Rewarded Ad Applovin"));
        // Skipping the fallback must also be quiet: no log line may begin with "error".
        for (const std::string& line : lines) EXPECT_NE(line.rfind("error", 0), 0u) << line;
    }
    // An AdMob interstitial that failed to load: the next request only loads anew.
    app::Game game(options("MainMenu"));
    game.start();
    app::Console c(game);
    // Here AdMob does initialise and its interstitial fails within three frames. The request
    // destroys the failed ad and loads another, with no AppLovin show between. The rewarded video
    // is ready through AdMob's own ad.
    run(c, {
               {"destroy AdControllers/AppLovin", "ok"},
               {"ads admob interstitial fill no", "ok"},
               {"frame 3", "ok"},
               {"ads calls", R"(ok ["max.init","admob.init","admob.rewarded.load","admob.interstitial.load"])"},
               {"call GoogleAdMobController.ShowInterstitialAd", "ok"},
               {"ads calls", R"(ok ["admob.interstitial.destroy","admob.interstitial.load"])"},
               {"call GoogleAdMobController.IsRewardedVideoReady", "ok true"},
           });
}

}  // namespace

namespace {

// The shipped race scene, end to end: an interstitial when the race ends, the
// doubled reward, and AppLovin standing in once AdMob has no interstitial.
TEST(AdsInARace, InterstitialsAndTheDoubledReward) {
    app::Game game(options("GamePlay"));
    game.start();
    app::Console c(game);
    // The first read of the calls spans start-up and race end, where AdMob's interstitial shows
    // and is replaced. The click then doubles 500 coins to 1000 through one rewarded showing.
    // Turning fill off does not unload the interstitial already held, so a new load is requested
    // and given a frame to fail. Restart then finds nothing from AdMob and AppLovin shows instead,
    // and the race scene is loaded again.
    run(c,
        {
            {"wait 21", "ok"},
            {"race finish 1", "ok"},
            {"wait 10", "ok"},
            {"pref TotalCoins", R"(ok {"type":"int","value":500})"},
            {"ads calls",
             R"(ok ["max.init","max.interstitial.load","max.rewarded.load","admob.init","admob.rewarded.load","admob.interstitial.load","admob.interstitial.show","admob.interstitial.destroy","admob.interstitial.load"])"},
            {"click Canvas/RaceCompletePanel/DoubleRewardButtonl", "ok"},
            {"frame 2", "ok"},
            {"pref TotalCoins", R"(ok {"type":"int","value":1000})"},
            {"ads calls", R"(ok ["admob.rewarded.show","admob.rewarded.load"])"},
            {"ads admob interstitial fill no", "ok"},
            {"call GoogleAdMobController.RequestAndLoadInterstitialAd", "ok"},
            {"frame", "ok"},
            {"call RaceStartup.Restart", "ok"},
            {"ads calls",
             R"(ok ["admob.interstitial.destroy","admob.interstitial.load","max.interstitial.show","admob.interstitial.destroy","admob.interstitial.load"])"},
            {"frame", "ok"},
            {"scene", R"(ok "GamePlay")"},
        });
}

}  // namespace
