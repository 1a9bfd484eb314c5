// Touch rotation: a fixed speed without touch, the swipe's speed with it, capped.

#include <gtest/gtest.h>

#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

TEST(TouchSpin, SpeedPerFullAxisDeflection) {
    struct Case {
        const char* name;
        bool touch;
        float dx, dy;
        float degrees_per_frame;  // at 60 fps
    } cases[] = {
        {"no touch: sensitivity x 3", false, 0, 0, 45.0f / 60},
        {"slow swipe: 5 px x 15", true, 3, 4, 75.0f / 60},
        {"fast swipe capped at 250", true, 300, 400, 250.0f / 60},
        {"touch device, no movement", true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TestWorld t{"decor"};
        t.load("Showcase");
        engine::Input& in = t.world.input();
        in.set_touch_supported(c.touch);
        in.set_axis("Horizontal", 1);
        in.touch_move(c.dx, c.dy);
        t.frames(1);
        EXPECT_NEAR(t.world.find("Globe")->local_euler().y, c.degrees_per_frame, 1e-3f) << c.name;
    }
}

TEST(TouchSpin, TheVerticalAxisTiltsTheOtherWay) {
    TestWorld t{"decor"};
    t.load("Showcase");
    t.world.input().set_axis("Vertical", 0.5f);
    t.frames(60);
    // -45 x 0.5 degrees over a second about the object's own x.
    EXPECT_NEAR(t.world.find("Globe")->local_euler().x, 360 - 22.5f, 1e-2f);
}

}  // namespace
