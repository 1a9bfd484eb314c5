// The race rider wears the outfit of the rider chosen in the career menu.

#include <gtest/gtest.h>

#include "platform/engine/renderer.h"
#include "progress/keys.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

// The fourth check per case is the rider's first log line, so log[0] also proves that nothing is
// logged before the outfit change.
TEST(RiderOutfit, WearsTheStoredRidersMaterial) {
    struct Case {
        int stored;  // -1: nothing stored
        const char* material;
    } cases[] = {{-1, "RiderRed"}, {0, "RiderRed"}, {2, "RiderGold"}};
    for (const Case& c : cases) {
        TestWorld t{"decor"};
        // Case -1 leaves the key unwritten, so it covers reading a missing value, which must give
        // the same RiderRed as a stored 0.
        if (c.stored >= 0) progress::keys::CurrentCharacter.write(*t.store, c.stored);
        t.load("Riders");
        t.world.find("Crowd")->set_active(false);
        t.frames(1);
        EXPECT_EQ(t.world.find("Bike/Rider")->get_component<engine::SkinnedMeshRenderer>()->material, c.material);
        auto log = t.log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0], "Character material is Changing ............................................");
    }
}

// Rider 7 has no outfit. Exactly two log lines are expected, the second with the prefix "warning:
// " (rfind from position 0 can match only at the start), and the material stays RiderRed.
TEST(RiderOutfit, ARiderOutsideTheListIsReportedNotACrash) {
    TestWorld t{"decor"};
    progress::keys::CurrentCharacter.write(*t.store, 7);
    t.load("Riders");
    t.world.find("Crowd")->set_active(false);
    t.frames(1);
    auto log = t.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].rfind("warning: ", 0), 0u) << log[1];
    EXPECT_EQ(t.world.find("Bike/Rider")->get_component<engine::SkinnedMeshRenderer>()->material, "RiderRed");
}

}  // namespace
