// The written frame order, and when each lifecycle hook runs for objects that
// start inactive, get enabled later, or are destroyed inside a hook.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/recorder.h"
#include "support/test_world.h"

using testing_support::Recorder;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::journal.clear();
        t.load("Order");
    }
    Recorder& recorder(const char* path) { return *t.world.find(path)->get_component<Recorder>(); }
    void SwitchedAtFrameStart();
    Lines take(const std::string& id = "") {
        Lines out = Recorder::lines(id);
        Recorder::journal.clear();
        return out;
    }
    TestWorld t{"engine"};
};

TEST_F(FrameOrder, OneFrameRunsItsStepsInTheWrittenOrder) {
    EXPECT_EQ(take("a"), (Lines{"a.Awake", "a.OnEnable"}));
    Recorder& a = recorder("A");
    a.start_routine("EveryFrame");  // runs at once to its first wait
    a.call_later("Ping", 0);
    t.world.post_to_main([] { Recorder::journal.push_back("a.handed over"); });
    t.world.queue_trigger(*t.world.find("P"), a.game_object());
    EXPECT_EQ(take("a"), (Lines{"a.Routine"}));

    t.frames(1);
    EXPECT_EQ(take("a"), (Lines{"a.handed over", "a.Start", "a.Trigger:P", "a.Update", "a.Ping", "a.Routine", "a.IK",
                                "a.LateUpdate"}));
    // The frame's writes are committed at its end.
    EXPECT_FALSE(t.store->has_pending());
    EXPECT_GT(t.store->get_int("LateUpdates"), 0);

    t.frames(1);
    EXPECT_EQ(take("a"), (Lines{"a.Update", "a.Routine", "a.IK", "a.LateUpdate"}));
}

TEST_F(FrameOrder, ObjectsInactiveAtLoadWakeWhenActivatedAndStartOnce) {
    EXPECT_EQ(Recorder::lines("b"), Lines{});
    EXPECT_EQ(Recorder::lines("c"), (Lines{"c.Awake"}));  // created, but its component is disabled
    take();

    t.world.find("B")->set_active(true);
    EXPECT_EQ(take("b"), (Lines{"b.Awake", "b.OnEnable"}));
    t.frames(1);
    EXPECT_EQ(take("b"), (Lines{"b.Start", "b.Update", "b.LateUpdate"}));

    t.world.find("B")->set_active(false);
    t.frames(1);
    EXPECT_EQ(take("b"), (Lines{"b.OnDisable"}));
    t.world.find("B")->set_active(true);
    t.frames(1);
    EXPECT_EQ(take("b"), (Lines{"b.OnEnable", "b.Update", "b.LateUpdate"}));

    recorder("C").set_enabled(true);
    t.frames(1);
    EXPECT_EQ(take("c"), (Lines{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(FrameOrder, DestroyInsideAHookWaitsForTheFrameEndAndNothingRunsMeanwhile) {
    Recorder& a = recorder("A");
    engine::Ref<Recorder> ref(&a);
    a.start_routine("EveryFrame");
    a.call_later("Ping", 0);
    a.DestroyInUpdate = true;
    take();

    t.frames(1);
    EXPECT_EQ(take("a"), (Lines{"a.Start", "a.Update", "a.destroy asked", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(t.world.find("A"), nullptr);
    t.frames(2);
    EXPECT_EQ(take("a"), Lines{});
}

TEST_F(FrameOrder, DestroyBetweenFramesHappensAtOnce) {
    engine::Ref<Recorder> ref(&recorder("A"));
    take();
    t.world.destroy(*t.world.find("A"));
    EXPECT_EQ(take("a"), (Lines{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
}

// A child destroyed before its parent in one frame, and an object that takes
// another with it from its destroyed hook: every destroyed hook runs once.
TEST_F(FrameOrder, EachObjectIsDestroyedOnceWhateverAskedForIt) {
    Recorder& q = recorder("P/Q");
    q.TakeWithMe = {t.world.find("B"), t.world.find("P")};
    t.world.find("B")->set_active(true);
    recorder("A").DestroyInUpdate = true;
    recorder("A").TakeWithMe = {t.world.find("P/Q"), t.world.find("P")};
    take();

    t.frames(1);
    Lines all = take();
    for (const char* id : {"a", "b", "p", "q"})
        EXPECT_EQ(std::count(all.begin(), all.end(), std::string(id) + ".OnDestroy"), 1) << id;
    EXPECT_EQ(t.world.find("P"), nullptr);
    EXPECT_EQ(t.world.find("B"), nullptr);
    EXPECT_NE(t.world.find("C"), nullptr);
}

TEST_F(FrameOrder, ALoadAskedInAFrameSwitchesAtTheStartOfTheNext) {
    recorder("A").LoadInUpdate = "Second";
    t.frames(1);
    EXPECT_EQ(t.world.scene_name(), "Order");
    take();
    recorder("A").LoadInUpdate.clear();
    t.frames(1);
    SwitchedAtFrameStart();

    // Asked to switch at once from game code, the engine still waits for the frame's start.
    t.load("Order");
    recorder("A").SwitchInUpdate = "Second";
    t.frames(1);
    EXPECT_EQ(t.world.scene_name(), "Order");
    take();
    recorder("A").SwitchInUpdate.clear();
    t.frames(1);
    SwitchedAtFrameStart();
}

void FrameOrder::SwitchedAtFrameStart() {
    Lines all = take();
    ASSERT_GE(all.size(), 4u);
    // The old scene goes and the new one is created before anything else runs.
    EXPECT_EQ(all[0], "a.OnDisable");
    EXPECT_EQ(t.world.scene_name(), "Second");
    auto other = std::find(all.begin(), all.end(), "other.Awake");
    auto start = std::find(all.begin(), all.end(), "other.Start");
    ASSERT_NE(other, all.end());
    EXPECT_LT(other, start);
    for (auto it = all.begin(); it != other; ++it) {
        bool teardown = it->ends_with(".OnDisable") || it->ends_with(".OnDestroy");
        EXPECT_TRUE(teardown) << *it;
    }
    for (auto it = other; it != all.end(); ++it) EXPECT_NE(it->rfind("a.", 0), 0u) << *it;
}

}  // namespace
