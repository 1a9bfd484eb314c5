// How a bike rides: corner speed from handling, running wide and falling, and
// a lap that every attribute makes quicker.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/random.h"
#include "platform/racekit/ai_rider.h"
#include "platform/racekit/bike_physics.h"
#include "platform/racekit/oval.h"
#include "platform/racekit/race_track.h"
#include "support/test_world.h"

namespace {

using racekit::BikeStats;
using racekit::BikeState;
using racekit::RiderControls;

// One frame at 60 a second, so a loop of 60 rides below is one second of riding.
constexpr float kDt = 1.0f / 60;

// A world holding nothing but a track. The points and width are set before rebuild(), which works
// out the corners that bend() reads. The track pointer belongs to the world in t and lives as long
// as it does.
struct Oval {
    explicit Oval(float straight = 300, float radius = 40) {
        engine::GameObject& o = t.world.create_object("Track");
        track = &t.world.add_component<racekit::RaceTrack>(o);
        track->width = 12;
        track->points = racing_test::oval_points(straight, radius);
        track->rebuild();
    }
    const racekit::Corner& bend() const { return track->corners().front(); }
    testing_support::TestWorld t{"racekit"};
    racekit::RaceTrack* track;
};

// A rider who brakes for each corner exactly as late as the bike allows.
const racekit::AiStyle kNeat{1, 1, 1, 0, 1, 0, 0, 0, 0};

// Rides one lap from a standstill and returns its time, counted in whole frames. The random seed
// is fixed, so two bikes differ by their attributes alone. A bike that never gets round stops at
// about 600 s and fails the comparison instead of hanging the test.
float lap_time(const Oval& o, const BikeStats& bike, bool brakes = true) {
    BikeState s;
    racekit::AiPlan plan;
    engine::Random random(1);
    float t = 0;
    while (s.distance < o.track->length() && t < 600) {
        RiderControls c = racekit::ai_controls(s, bike, kNeat, plan, {}, *o.track, o.track->spot(s.distance), random);
        if (!brakes) c = {1, 0, 0};
        racekit::ride(s, bike, c, *o.track, kDt);
        t += kDt;
    }
    return t;
}

TEST(BikePhysics, ACornersHoldableSpeedGrowsWithHandling) {
    struct Case {
        float handling, radius, kmh;
    };
    // Halving the radius from 40 to 20 at handling 50 divides the speed by the square root of two:
    // 71.3 / 1.414 = 50.4.
    for (Case c : {Case{30, 40, 63.8f}, Case{50, 40, 71.3f}, Case{85, 40, 82.9f}, Case{50, 20, 50.4f}})
        EXPECT_NEAR(racekit::holdable_speed(c.radius, c.handling) * racekit::kKmh, c.kmh, 0.2) << c.handling;
}

TEST(BikePhysics, TooFastRunsWideAndFarTooFastFallsThenRemounts) {
    Oval o;
    const BikeStats bike{300, 50, 50, 50};
    const racekit::Corner& bend = o.bend();
    const float hold = racekit::holdable_speed(bend.radius, bike.handling);
    struct Case {
        float entry;  // share of the holdable speed
        bool slides, falls;
    };
    for (Case c : {Case{0.97f, false, false}, Case{1.15f, true, false}, Case{1.4f, false, true}}) {
        BikeState s;
        s.distance = bend.from + 1;
        s.speed = hold * c.entry;
        // The throttle is the entry speed's share of the top speed, so the rider asks for the
        // speed he came in with and a loss of speed comes from the corner.
        const RiderControls steady{s.speed * racekit::kKmh / bike.top_speed, 0, 0};
        bool slid = false;
        float slowest = s.speed;
        for (int i = 0; i < 60; ++i) {
            racekit::ride(s, bike, steady, *o.track, kDt);
            slid = slid || s.sliding;
            // A fall brings the speed to 0, which would hide how much a slide costs, so speeds
            // after a fall are left out.
            if (s.falls == 0) slowest = std::min(slowest, s.speed);
        }
        EXPECT_EQ(slid, c.slides) << c.entry;
        EXPECT_EQ(s.falls, c.falls ? 1 : 0) << c.entry;
        if (c.slides) {
            EXPECT_GT(s.lateral, 1.5f) << "runs wide to the outside, the left of a right bend";
            EXPECT_LT(slowest, hold * 0.95f) << "and loses speed";
        }
        if (c.falls) {
            EXPECT_EQ(s.speed, 0);
            float at = s.distance;
            // Full throttle shows that the controls do nothing while the rider is down. The fall
            // came somewhere in the first 60 frames, so the check after these 60 is between one
            // and two seconds after it.
            for (int i = 0; i < 60; ++i) racekit::ride(s, bike, {1, 0, 0}, *o.track, kDt);
            EXPECT_EQ(s.distance, at) << "still down after one second";
            for (int i = 0; i < 90; ++i) racekit::ride(s, bike, {1, 0, 0}, *o.track, kDt);
            EXPECT_GT(s.distance, at) << "back on after about two";
        }
    }
}

TEST(BikePhysics, EveryAttributeMakesTheLapQuicker) {
    Oval o;
    const BikeStats base{140, 40, 40, 40};
    const float base_lap = lap_time(o, base);
    EXPECT_GT(base_lap, 30);
    EXPECT_LT(base_lap, 60);
    struct Case {
        const char* what;
        BikeStats bike;
    };
    const Case cases[] = {
        {"top speed", {160, 40, 40, 40}},
        {"braking", {140, 60, 40, 40}},
        {"handling", {140, 40, 60, 40}},
        {"torque", {140, 40, 40, 60}},
    };
    // A tenth of a second is six frames, so a gain cannot come from the lap time being rounded up
    // to a whole frame.
    for (const Case& c : cases) EXPECT_LT(lap_time(o, c.bike), base_lap - 0.1f) << c.what;
    EXPECT_GT(lap_time(o, base, false), base_lap + 1) << "full throttle without braking is slower";
}

TEST(BikePhysics, AGoodStartGetsAwayQuicker) {
    Oval o;
    const BikeStats bike{140, 40, 40, 40};
    BikeState plain, launched;
    launched.launch = racekit::kLaunchSeconds;
    for (int i = 0; i < 60; ++i) {
        racekit::ride(plain, bike, {1, 0, 0}, *o.track, kDt);
        racekit::ride(launched, bike, {1, 0, 0}, *o.track, kDt);
    }
    EXPECT_GT(launched.speed, plain.speed * 1.3f);
}

}  // namespace
