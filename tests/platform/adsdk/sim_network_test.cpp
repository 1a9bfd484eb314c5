/*
 * Checks the simulated ad network by the frame in which each report arrives. A test sets rules,
 * makes requests stamped with the driver's current time, then runs frames, and the driver turns
 * each report into a "frame:event" line. Requests report nothing by themselves; reports come out
 * of advance(), so a request made after frame n shows up in frame n + 1 at the earliest. Ads are
 * named by ids the test picks, and an ad must be loaded before it can be shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/adsdk/sim_network.h"
#include "platform/engine/world.h"

namespace {

using adsdk::EventKind;
using adsdk::Format;
using adsdk::Outcome;
using adsdk::SimNetwork;

constexpr int64_t kFrame = engine::kUnitsPerFrame;
// Written in frames so that delays convert directly to the frame numbers expected below: half a
// second is 30 frames.
constexpr int64_t kSecond = 60 * kFrame;  // at 60 frames a second

const char* kind_name(EventKind k) {
    switch (k) {
    case EventKind::InitComplete: return "init";
    case EventKind::Loaded: return "loaded";
    case EventKind::LoadFailed: return "load-failed";
    case EventKind::Opened: return "opened";
    case EventKind::RevenuePaid: return "revenue";
    case EventKind::FailedToShow: return "failed-to-show";
    case EventKind::Reward: return "reward";
    case EventKind::Closed: return "closed";
    }
    return "?";
}

// Runs the network frame by frame, noting "frame:event" for each report.
struct Driver {
    SimNetwork net{kFrame};
    int64_t frame = 0;
    std::vector<std::string> seen;
    std::vector<adsdk::Event> events;
    // Takes an absolute frame number, not a count, and does nothing if that frame has already run.
    // The frame is raised before advancing so that reports carry the number of the frame that
    // delivers them.
    void run_to(int64_t last_frame) {
        for (; frame < last_frame;) {
            ++frame;
            net.advance(frame * kFrame, [&](const adsdk::Event& e) {
                seen.push_back(std::to_string(frame) + ":" + kind_name(e.kind));
                events.push_back(e);
            });
        }
    }
    // Time of the last frame run, so a request made before any frame is stamped 0.
    int64_t now() const { return frame * kFrame; }
};

TEST(SimNetwork, InitialisationAndLoadsCompleteWhenTheirRulesSay) {
    Driver d;
    d.net.init(d.now());
    d.net.load(1, Format::Interstitial, d.now());  // default: one frame
    // Only the rewarded format changes, so its load ends at frame 30 while the other two end in
    // frame 1.
    d.net.rules().formats[static_cast<size_t>(Format::Rewarded)].latency = kSecond / 2;
    d.net.load(2, Format::Rewarded, d.now());
    d.net.rules().formats[static_cast<size_t>(Format::Banner)].fill = false;
    d.net.load(3, Format::Banner, d.now());
    d.run_to(40);
    EXPECT_EQ(d.seen, (std::vector<std::string>{"1:init", "1:loaded", "1:load-failed", "30:loaded"}));
    EXPECT_EQ(d.events[2].code, adsdk::kNoFill);
    EXPECT_EQ(d.events[2].message, "No fill.");
}

TEST(SimNetwork, APendingInitialisationFollowsALaterDelay) {
    Driver d;
    d.net.set_init_delay(adsdk::Rules::kNever);
    d.net.init(d.now());
    d.run_to(600);
    EXPECT_TRUE(d.seen.empty());
    // Set after frame 600 but measured from the request at time 0: 12 * 60 gives frame 720, where
    // counting from the change would give 1320.
    d.net.set_init_delay(12 * kSecond);  // counted from when it was asked
    d.run_to(719);
    EXPECT_TRUE(d.seen.empty());
    d.run_to(720);
    EXPECT_EQ(d.seen, (std::vector<std::string>{"720:init"}));
    d.net.init(d.now());  // once only
    d.run_to(800);
    EXPECT_EQ(d.seen.size(), 1u);
}

TEST(SimNetwork, AShownAdDoesWhatTheRulesSay) {
    // Each ad loads in frame 1 and opens in frame 2, so a reward delay of two seconds lands at 2 +
    // 120 = 122. The close waits for the reward.
    struct Case {
        Format format;
        Outcome outcome;
        int64_t reward_delay;
        std::vector<std::string> expected;
    } cases[] = {
        {Format::Interstitial, Outcome::Watch, 0, {"2:opened", "2:revenue", "2:closed"}},
        {Format::Interstitial, Outcome::Fail, 0, {"2:opened", "2:revenue", "2:closed"}},  // outcomes are rewarded-only
        {Format::Rewarded, Outcome::Watch, 0, {"2:opened", "2:revenue", "2:reward", "2:closed"}},
        {Format::Rewarded, Outcome::Watch, 2 * kSecond, {"2:opened", "2:revenue", "122:reward", "122:closed"}},
        {Format::Rewarded, Outcome::Skip, 0, {"2:opened", "2:revenue", "2:closed"}},
        {Format::Rewarded, Outcome::Fail, 0, {"2:failed-to-show"}},
    };
    for (const Case& c : cases) {
        Driver d;
        d.net.rules().rewarded_outcome = c.outcome;
        d.net.rules().reward_delay = c.reward_delay;
        d.net.load(7, c.format, d.now());
        d.run_to(1);
        // Drops the "1:loaded" line so that the expected lists hold only what showing causes.
        d.seen.clear();
        // With false the network plays the ad to its end by the rules; with true, as in the tests
        // further down, it stays open until close() is called.
        d.net.show(7, false, d.now());
        d.run_to(200);
        EXPECT_EQ(d.seen, c.expected) << adsdk::format_name(c.format) << " outcome " << static_cast<int>(c.outcome);
    }
}

TEST(SimNetwork, AnAdShowsOnceAndOnlyOnceLoaded) {
    Driver d;
    d.net.rules().formats[static_cast<size_t>(Format::Rewarded)].latency = kSecond;
    d.net.load(1, Format::Rewarded, d.now());
    // A refused show does not use the ad up: the load still completes at frame 60 and the ad then
    // opens in 61.
    d.net.show(1, false, d.now());  // still loading
    d.run_to(60);
    d.net.show(1, false, d.now());
    d.run_to(61);
    d.net.show(1, false, d.now());   // used up
    d.net.show(99, false, d.now());  // never loaded
    d.run_to(62);
    EXPECT_EQ(d.seen, (std::vector<std::string>{"1:failed-to-show", "60:loaded", "61:opened", "61:revenue", "61:reward",
                                                "61:closed", "62:failed-to-show", "62:failed-to-show"}));
    // Events are stored in step with the lines in seen, so the same index picks the code behind a
    // line: 0, 6 and 7 are the three refusals.
    EXPECT_EQ(d.events[0].code, adsdk::kAdNotReady);
    EXPECT_EQ(d.events[6].code, adsdk::kAdAlreadyShown);
    EXPECT_EQ(d.events[7].code, adsdk::kAdNotReady);
}

// The front end says whether it was watched: it shows the countdown. A close
// it calls early pays nothing, however long the network has had it open.
TEST(SimNetwork, APresentedRewardedAdPaysOnlyWhenTheFrontEndSaysItWasWatched) {
    struct Case {
        int64_t close_after_frames;
        bool finish;
        bool paid;
    } cases[] = {{60, false, false}, {301, false, false}, {10, true, true}, {300, true, true}};
    for (const Case& c : cases) {
        Driver d;
        d.net.load(1, Format::Rewarded, d.now());
        d.run_to(1);
        d.net.show(1, true, d.now());
        // The ad opens in frame 2, so the count of open frames starts there.
        d.run_to(2 + c.close_after_frames);
        // The last line still being from frame 2 proves that nothing was reported while the ad
        // stood open, even after 301 frames.
        EXPECT_EQ(d.seen.back(), "2:revenue") << "stays open until the player acts";
        d.net.close(1, c.finish, d.now());
        d.run_to(d.frame + 1);
        bool paid = std::find(d.seen.begin(), d.seen.end(), std::to_string(d.frame) + ":reward") != d.seen.end();
        EXPECT_EQ(paid, c.paid) << "closed after " << c.close_after_frames << " frames";
        EXPECT_EQ(d.seen.back(), std::to_string(d.frame) + ":closed");
    }
}

TEST(SimNetwork, ADestroyedAdReportsNothingMoreUnlessOnScreen) {
    Driver d;
    d.net.load(1, Format::Interstitial, d.now());
    d.net.load(2, Format::Interstitial, d.now());
    // Destroyed while still loading, so its "loaded" never arrives, although ad 2, requested at
    // the same time, reports in frame 1.
    d.net.destroy(1);
    d.run_to(1);
    d.net.show(2, true, d.now());
    d.run_to(2);
    // This one is already open, so destroying it must not swallow the close that follows in frame
    // 3.
    d.net.destroy(2);
    d.net.close(2, false, d.now());
    d.run_to(3);
    EXPECT_EQ(d.seen, (std::vector<std::string>{"1:loaded", "2:opened", "2:revenue", "3:closed"}));
}

}  // namespace
