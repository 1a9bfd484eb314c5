/*
 * Loads a scene with two lists, one that wraps round and one with ends, and checks which entry is
 * centred after drags, steps and moves. The centred entry changes within the call, while listeners
 * write to a static journal once a frame runs, so a test must run a frame before it looks for a
 * ping. The fixture leaves each test with settled lists and an empty journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/errors.h"
#include "platform/kits/circular_scroll_list.h"
#include "support/recorder.h"
#include "support/test_world.h"

namespace {

using kits::CircularScrollList;
using testing_support::Recorder;

class ListTest : public ::testing::Test {
protected:
    ListTest() : t("kits") {
        Recorder::journal.clear();
        // The journal outlives a test, so it is emptied before the load, and again after the first
        // frame to drop what the load itself wrote.
        t.load("List");
        t.frames(1);
        Recorder::journal.clear();
    }
    CircularScrollList& list(const char* name) { return *t.world.find(name)->get_component<CircularScrollList>(); }
    std::vector<std::string> pings() {
        std::vector<std::string> out;
        for (const auto& line : Recorder::lines("listener"))
            if (line.ends_with(".Ping")) out.push_back(line);
        return out;
    }
    testing_support::TestWorld t;
};

// Like a real list, it settles first and tells its listeners in the next frame.
TEST_F(ListTest, DragRaisesTheFlagAndNotifiesOnceInTheNextFrame) {
    auto& ring = list("Ring");
    ring.drag_to(2);
    EXPECT_EQ(ring.centred_content(), 2);
    EXPECT_TRUE(ring.drag_ended);
    EXPECT_EQ(pings(), std::vector<std::string>{});
    t.frames(1);
    EXPECT_EQ(pings(), std::vector<std::string>{"listener.Ping"});
    t.frames(2);
    EXPECT_EQ(pings(), std::vector<std::string>{"listener.Ping"});
    EXPECT_TRUE(ring.drag_ended) << "the screen clears it, not the list";
}

TEST_F(ListTest, SteppingComesRoundOnlyOnARing) {
    struct Case {
        const char* list;
        int from, steps, to;
    };
    // Both lists act as three entries: on the ring 1 + 7 = 8 comes round to 2, while on the row 1
    // - 5 = -4 is held at 0.
    const Case cases[] = {
        {"Ring", 0, -1, 2}, {"Ring", 2, 1, 0}, {"Ring", 1, 7, 2},
        {"Row", 0, -1, 0},  {"Row", 2, 1, 2},  {"Row", 1, -5, 0},
    };
    for (const Case& c : cases) {
        auto& l = list(c.list);
        l.centred = c.from;
        l.drag_by(c.steps);
        EXPECT_EQ(l.centred, c.to) << c.list << " " << c.from << " by " << c.steps;
        l.centred = c.from;
        for (int i = 0; i < std::abs(c.steps); ++i) c.steps < 0 ? l.step_left() : l.step_right();
        EXPECT_EQ(l.centred, c.to) << c.list << " stepped";
    }
}

TEST_F(ListTest, MovingToTheCentredEntryStaysStillAndAMissingEntryIsAFault) {
    auto& ring = list("Ring");
    ring.move_to(0);
    t.frames(1);
    EXPECT_EQ(pings(), std::vector<std::string>{});
    ring.move_to(1);
    t.frames(1);
    EXPECT_EQ(pings(), std::vector<std::string>{"listener.Ping"});
    // A move pings like a drag but leaves the flag down; only the drag calls are seen to raise it.
    EXPECT_FALSE(ring.drag_ended);
    EXPECT_THROW(ring.move_to(3), engine::ScriptError);
    EXPECT_THROW(ring.drag_to(-1), engine::ScriptError);
    EXPECT_EQ(ring.centred, 1);
}

TEST_F(ListTest, EmptyListHasNoCentredEntry) {
    auto& ring = list("Ring");
    ring.captions.clear();
    EXPECT_FALSE(ring.has_centred());
    ring.drag_by(1);
    ring.step_right();
    EXPECT_FALSE(ring.drag_ended);
}

}  // namespace
