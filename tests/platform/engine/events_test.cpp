// The event queue: each reader reads from its own place, in order, and a
// reader left far behind misses only the oldest and is told how many.

#include "platform/engine/events.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> amounts(const engine::Events& q, engine::EventCursor& c, uint64_t* missed = nullptr) {
    std::vector<int32_t> got;
    uint64_t m = q.read(c, [&](const engine::GameEvent& e) { got.push_back(e.amount); });
    if (missed) *missed = m;
    return got;
}

engine::GameEvent paid(int32_t coins) {
    engine::GameEvent e;
    e.kind = engine::EventKind::RewardPaid;
    e.amount = coins;
    return e;
}

TEST(EngineEvents, ReadersKeepTheirOwnPlaceAndAReaderFarBehindIsToldWhatItMissed) {
    engine::Events q;
    engine::EventCursor a, b;
    q.push(paid(1));
    q.push(paid(2));
    EXPECT_EQ(amounts(q, a), (std::vector<int32_t>{1, 2}));
    q.push(paid(3));
    EXPECT_EQ(amounts(q, a), (std::vector<int32_t>{3}));
    EXPECT_EQ(amounts(q, b), (std::vector<int32_t>{1, 2, 3}));  // a's reading took nothing from b
    EXPECT_TRUE(amounts(q, b).empty());

    engine::EventCursor late = q.now();
    for (int32_t i = 0; i < static_cast<int32_t>(engine::Events::kCapacity) + 5; ++i) q.push(paid(100 + i));
    uint64_t missed = 0;
    auto got = amounts(q, late, &missed);
    EXPECT_EQ(missed, 5u);
    ASSERT_EQ(got.size(), engine::Events::kCapacity);
    EXPECT_EQ(got.front(), 105);
    EXPECT_EQ(got.back(), 100 + static_cast<int32_t>(engine::Events::kCapacity) + 4);
}

}  // namespace
