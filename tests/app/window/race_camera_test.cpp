#include "app/window/race_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using window::CameraFrame;
using window::RaceCamera;
constexpr float kPi = 3.14159265f;

TEST(RaceCamera, WidensWithSpeedSmoothlyBetweenRestAndFull) {
    struct Case {
        float speed;
        float low, high;  // metres shown, within
    } cases[] = {
        {-20, 200, 200},  // reversing reads as rest
        {0, 200, 200},
        {40, 220, 250},
        {65, 260, 270},  // half way: half the widening
        {130, 330, 330},
        {300, 330, 330},  // no wider past full
    };
    for (const Case& c : cases) {
        const float m = window::metres_high_at(c.speed);
        EXPECT_GE(m, c.low) << c.speed << " km/h";
        EXPECT_LE(m, c.high) << c.speed << " km/h";
    }
    // Never narrower at a higher speed, and no step anywhere on the way.
    for (float v = 0; v < 200; v += 0.5f) {
        const float a = window::metres_high_at(v), b = window::metres_high_at(v + 0.5f);
        EXPECT_GE(b, a) << v;
        EXPECT_LT(b - a, 1.0f) << v;
    }
}

TEST(RaceCamera, LooksFurtherAheadTheFaster) {
    struct Case {
        float speed, across, ahead;
    } cases[] = {{0, 300, 0}, {-10, 300, 0}, {100, 300, 33}, {200, 300, 66}, {400, 300, 66}, {200, 150, 33}};
    for (const Case& c : cases) EXPECT_NEAR(window::look_ahead(c.speed, c.across), c.ahead, 0.01f) << c.speed << " " << c.across;
}

TEST(RaceCamera, AnIntroCameraHigherOrWiderFramesMoreAndABrokenOneTheRacesFraming) {
    // The race scenes' three intro cameras: high and wide at the start, low by the grid at the end.
    const float cam1 = window::metres_high_framed(6, 55), cam2 = window::metres_high_framed(3, 50),
                cam3 = window::metres_high_framed(1.5f, 45);
    EXPECT_GT(cam1, cam2);
    EXPECT_GT(cam2, cam3);
    EXPECT_GT(cam1, window::kFastMetresHigh);  // a good part of the track
    EXPECT_LT(cam3, window::kRestMetresHigh);  // closer than the race: the grid
    EXPECT_GT(window::metres_high_framed(3, 70), cam2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float height, fov;
    } broken[] = {{0, 50}, {-4, 50}, {3, 0}, {3, -30}, {3, 180}, {3, 400}, {nan, 50}, {3, nan}};
    for (const Case& c : broken) EXPECT_EQ(window::metres_high_framed(c.height, c.fov), window::kRestMetresHigh) << c.height << " " << c.fov;
    // So high it would show nothing but grass: held to a bound.
    EXPECT_LE(window::metres_high_framed(1000, 80), 900);
}

TEST(RaceCamera, AnglesWrapIntoOneTurn) {
    struct Case {
        float angle, wrapped;
    } cases[] = {{0, 0}, {1, 1}, {kPi, kPi}, {-kPi, kPi}, {3 * kPi / 2, -kPi / 2}, {-3 * kPi / 2, kPi / 2}, {7 * kPi - 0.5f, kPi - 0.5f}, {20.5f, 20.5f - 6 * kPi}};
    for (const Case& c : cases) EXPECT_NEAR(window::wrapped(c.angle), c.wrapped, 1e-4f) << c.angle;
    EXPECT_EQ(window::wrapped(std::numeric_limits<float>::infinity()), 0);
}

TEST(RaceCamera, EasesByTheClockWithoutJumping) {
    RaceCamera camera;
    camera.cut_to({0, 0, 200, 0});
    const CameraFrame aim{50, -20, 330, 1.0f};
    // A clock standing still (or going back) moves nothing.
    camera.follow(aim, 0);
    camera.follow(aim, -1);
    EXPECT_EQ(camera.frame().x, 0);
    EXPECT_EQ(camera.frame().metres_high, 200);
    // Frame by frame the width and the turn creep, the middle keeps up closer.
    float last_width = 200, last_turn = 0;
    for (int frame = 0; frame < 30; ++frame) {
        camera.follow(aim, 1.0f / 60);
        EXPECT_LT(camera.frame().metres_high - last_width, 5.0f) << frame;
        EXPECT_LT(camera.frame().turn - last_turn, 0.05f) << frame;
        last_width = camera.frame().metres_high;
        last_turn = camera.frame().turn;
    }
    EXPECT_GT(camera.frame().x, 45);                  // half a second: the middle is nearly there
    EXPECT_LT(camera.frame().metres_high, 330 - 30);  // the width is not
    // A long step (a console's wait) arrives.
    camera.follow(aim, 30);
    EXPECT_NEAR(camera.frame().x, 50, 1e-3f);
    EXPECT_NEAR(camera.frame().metres_high, 330, 1e-3f);
    EXPECT_NEAR(camera.frame().turn, 1.0f, 1e-4f);
}

TEST(RaceCamera, TurnsTheShortWayAcrossSouth) {
    RaceCamera camera;
    camera.cut_to({0, 0, 200, 3.0f});
    camera.follow({0, 0, 200, -3.0f}, 0.1f);
    // From just left of south to just right of it: through south (pi), never back through north.
    EXPECT_GT(std::abs(camera.frame().turn), 3.0f);
    camera.follow({0, 0, 200, -3.0f}, 30);
    EXPECT_NEAR(camera.frame().turn, -3.0f, 1e-4f);
}

TEST(RaceCamera, KeepsThePlayerInsideTheViewHoweverItTurns) {
    struct Case {
        const char* what;
        CameraFrame frame;
        float x, z;
        float expect_x, expect_z;  // the view's middle after
    } cases[] = {
        {"inside: nothing moves", {0, 0, 200, 0}, 10, 10, 0, 0},
        {"north up, too far right", {0, 0, 200, 0}, 100, 0, 100 - 70, 0},
        {"north up, too far down", {0, 0, 200, 0}, 0, -90, 0, -90 + 35},
        // Heading east up: east is up the screen, so the view's height lies along x.
        {"east up, too far east", {0, 0, 200, kPi / 2}, 90, 0, 90 - 35, 0},
        {"east up, north is across (on the left)", {0, 0, 200, kPi / 2}, 0, 90, 0, 90 - 70},
    };
    for (const Case& c : cases) {
        // A view 100 m across either way from the middle and 50 m up or down, the player kept in 70 % of it.
        const CameraFrame kept = window::keeping_in_view(c.frame, c.x, c.z, 100, 50, 0.7f);
        EXPECT_NEAR(kept.x, c.expect_x, 1e-3f) << c.what;
        EXPECT_NEAR(kept.z, c.expect_z, 1e-3f) << c.what;
        EXPECT_EQ(kept.metres_high, c.frame.metres_high) << c.what;
        EXPECT_EQ(kept.turn, c.frame.turn) << c.what;
    }
}

}  // namespace
