// The store on one slot of text, as a page keeps it: rows survive a reload,
// a damaged text or row is set apart, and a slot that refuses leaves the
// store read-only with its changes kept for later.

#include "platform/store/slot_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using store::MemorySlot;
using store::SlotStore;
using store::StoreState;

// Opens a store over an in-memory slot, changes rows, commits, and opens the same slot again to
// see what a reload would find. The slot stands in for the page's storage and can be told to
// refuse reads or writes, while the notices meant for the player are gathered in heard. Changes
// reach the slot through commit(), so a test commits before it reopens.
struct Opened {
    std::vector<std::string> heard;
    std::unique_ptr<SlotStore> store;
};

// Each call builds a new store on the given slot, so a second call on the same slot acts as a
// reload. The slot has to outlive the store.
Opened open(MemorySlot& slot) {
    Opened o;
    o.store = std::make_unique<SlotStore>(slot, [&heard = o.heard](const std::string& n) { heard.push_back(n); });
    return o;
}

// Matches part of a notice, so a test pins the words that matter and not the whole sentence.
bool mentions(const std::vector<std::string>& notices, const std::string& words) {
    for (const auto& n : notices)
        if (n.find(words) != std::string::npos) return true;
    return false;
}

// Compares floats by their bit pattern, because == calls -0 and 0 equal and a NaN unequal even to
// itself.
uint32_t bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(SlotStore, EveryRowReadsBackAsItWasAfterAReload) {
    MemorySlot slot;
    {
        Opened o = open(slot);
        EXPECT_EQ(o.store->state(), StoreState::Ok);
        o.store->set_int("coins", 320);
        o.store->set_string("PlayerName", "Zoë 日本");
        o.store->set_float("minus_zero", -0.0f);
        // This NaN carries a payload, so the row must keep the exact bits and not merely come back
        // as some NaN.
        o.store->set_float("nan", std::nanf("7"));
        o.store->set_float("lap", 61.25f);
        ASSERT_TRUE(o.store->commit());
        EXPECT_FALSE(o.store->has_pending());
    }
    Opened again = open(slot);
    EXPECT_TRUE(again.heard.empty());
    EXPECT_EQ(again.store->get_int("coins"), 320);
    EXPECT_EQ(again.store->get_string("PlayerName"), "Zoë 日本");
    EXPECT_EQ(bits(again.store->get_float("minus_zero")), bits(-0.0f));
    EXPECT_EQ(bits(again.store->get_float("nan")), bits(std::nanf("7")));
    EXPECT_EQ(again.store->get_float("lap"), 61.25f);
}

TEST(SlotStore, ATextThatIsNotTheStoresIsSetAsideAndTheGameStartsFresh) {
    // Text can be unusable in different ways: cut off in the middle, valid JSON of the wrong
    // shape, or the right shape with a throttle of 9 where the readable texts here have 1.
    for (const char* damaged : {"{\"rows\": [", "[1, 2]", "{\"throttle\": 9, \"rows\": {}}", ""}) {
        SCOPED_TRACE(damaged);
        MemorySlot slot;
        slot.text = damaged;
        Opened o = open(slot);
        EXPECT_EQ(o.store->state(), StoreState::MovedAside);
        // The damaged text is kept unchanged apart from the live slot, so the fresh commit below
        // does not destroy it.
        EXPECT_EQ(slot.kept, damaged);
        EXPECT_TRUE(mentions(o.heard, "Your saved progress is damaged"));
        EXPECT_FALSE(o.store->has_key("coins"));
        o.store->set_int("coins", 5);
        EXPECT_TRUE(o.store->commit());
        EXPECT_EQ(open(slot).store->get_int("coins"), 5);
    }
}

TEST(SlotStore, AnUnreadableRowIsSetApartAndKeptWhileTheOthersAreRead) {
    MemorySlot slot;
    // Only coins is readable: level is marked int but holds a word, and lap is a float row holding
    // -1.
    slot.text = R"({"throttle": 1, "rows": {"coins": ["int", 40], "level": ["int", "three"], "lap": ["float", -1]}})";
    {
        Opened o = open(slot);
        EXPECT_EQ(o.store->state(), StoreState::Ok);
        EXPECT_EQ(o.store->get_int("coins"), 40);
        // An unreadable row acts as if it were absent, so the caller's fallback of 1 comes back.
        EXPECT_EQ(o.store->get_int("level", 1), 1);
        EXPECT_FALSE(o.store->has_key("lap"));
        EXPECT_TRUE(mentions(o.heard, "The saved level could not be read"));
        EXPECT_TRUE(mentions(o.heard, "The saved lap could not be read"));
        // Changing a good row makes the store write its text again, which is when a row set apart
        // could get lost.
        o.store->set_int("coins", 41);
        ASSERT_TRUE(o.store->commit());
    }
    EXPECT_NE(slot.text->find("three"), std::string::npos);  // the bad row is still there to look at
    Opened again = open(slot);
    EXPECT_EQ(again.store->get_int("coins"), 41);
    EXPECT_TRUE(again.heard.empty());  // told once, not at every start
}

TEST(SlotStore, ARefusedWriteIsReadOnlyAndTheChangesLandOnceItPasses) {
    MemorySlot slot;
    Opened o = open(slot);
    slot.refuse_writes = "the browser's storage is full";
    o.store->set_int("coins", 100);
    EXPECT_FALSE(o.store->commit());
    EXPECT_EQ(o.store->state(), StoreState::ReadOnly);
    EXPECT_TRUE(mentions(o.heard, "Progress cannot be saved right now (the browser's storage is full)"));
    EXPECT_TRUE(o.store->has_pending());
    // The refused commit leaves the slot without any text; the change lives on only as pending in
    // the store.
    EXPECT_FALSE(slot.text.has_value());
    o.store->set_int("gift", 1);
    EXPECT_FALSE(o.store->commit());
    EXPECT_EQ(o.heard.size(), 1u);  // said once while it lasts

    slot.refuse_writes.clear();
    // No row is set again before this commit, so both coins and gift land from the pending changes
    // of the two refused ones.
    EXPECT_TRUE(o.store->commit());
    EXPECT_EQ(o.store->state(), StoreState::Ok);
    EXPECT_TRUE(mentions(o.heard, "Progress is being saved again."));
    Opened again = open(slot);
    EXPECT_EQ(again.store->get_int("coins"), 100);
    EXPECT_EQ(again.store->get_int("gift"), 1);
}

// While the slot cannot be read, the store cannot know what it holds, so it refuses to commit.
// When reading works again, commit finds 900 coins there and gives up writing for good measure of
// that progress: the state becomes Memory and the 10 never replaces the 900.
TEST(SlotStore, ProgressThatCouldNotBeReadIsNeverWrittenOver) {
    MemorySlot slot;
    slot.text = R"({"throttle": 1, "rows": {"coins": ["int", 900]}})";
    slot.refuse_reads = "the browser refused its storage";
    Opened o = open(slot);
    EXPECT_EQ(o.store->state(), StoreState::ReadOnly);
    EXPECT_TRUE(mentions(o.heard, "Saved progress cannot be read right now (the browser refused its storage)"));
    o.store->set_int("coins", 10);
    EXPECT_FALSE(o.store->commit());

    slot.refuse_reads.clear();
    EXPECT_FALSE(o.store->commit());
    EXPECT_EQ(o.store->state(), StoreState::Memory);
    EXPECT_EQ(open(slot).store->get_int("coins"), 900);
}

// The counterpart of the case above: once the slot can be read and proves to hold nothing, there
// is no progress to lose, so the same pending change is written.
TEST(SlotStore, AnEmptySlotThatCouldNotBeReadAtFirstIsWrittenOnceItCan) {
    MemorySlot slot;
    slot.refuse_reads = "not yet";
    Opened o = open(slot);
    o.store->set_int("coins", 10);
    EXPECT_FALSE(o.store->commit());
    slot.refuse_reads.clear();
    EXPECT_TRUE(o.store->commit());
    EXPECT_EQ(open(slot).store->get_int("coins"), 10);
}

}  // namespace
