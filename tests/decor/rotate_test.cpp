// The constant spinner.

#include <gtest/gtest.h>

#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

// At 50 frames a second, 2 degrees a frame is 100 degrees a second, so five frames reach 10. With
// the time scale at 0, five more frames add nothing.
TEST(Spinner, TurnsTwoDegreesAFrameAtFiftyFramesASecondKeepingItsTilt) {
    TestWorld t{"decor", 50};
    t.load("Showcase");
    engine::GameObject& o = *t.world.find("Spinner");
    for (int f = 1; f <= 5; ++f) {
        t.frames(1);
        engine::Vec3 e = o.euler();
        EXPECT_NEAR(e.y, 2.0f * f, 1e-3f);
        EXPECT_NEAR(e.x, 10, 1e-3f);
        EXPECT_NEAR(e.z, 5, 1e-3f);
    }
    t.world.set_time_scale(0);
    t.frames(5);
    EXPECT_NEAR(o.euler().y, 10, 1e-3f);
}

}  // namespace
