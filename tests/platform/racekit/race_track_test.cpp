// The track model: the lap, its corners, and where a racer is on the ground.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/racekit/race_track.h"
#include "platform/racekit/oval.h"
#include "support/test_world.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Oval {
    explicit Oval(float straight = 200, float radius = 40) : straight(straight), radius(radius) {
        engine::GameObject& o = t.world.create_object("Track");
        track = &t.world.add_component<racekit::RaceTrack>(o);
        track->width = 12;
        track->points = racing_test::oval_points(straight, radius);
        track->rebuild();
    }
    testing_support::TestWorld t{"racekit"};
    racekit::RaceTrack* track;
    float straight, radius;
};

TEST(RaceTrack, TheLapAndItsCornersFollowFromThePoints) {
    Oval o;
    const float half_circle = kPi * o.radius;
    EXPECT_NEAR(o.track->length(), 2 * o.straight + 2 * half_circle, 0.5);
    ASSERT_EQ(o.track->corners().size(), 2u);
    float from = o.straight / 2;
    for (const racekit::Corner& c : o.track->corners()) {
        EXPECT_NEAR(c.radius, o.radius, 0.2);
        EXPECT_EQ(c.turn, -1);  // clockwise: both bend right
        EXPECT_NEAR(c.from, from, 6);
        EXPECT_NEAR(c.to, from + half_circle, 6);
        // What a bike with handling 50 holds through it, in km/h.
        EXPECT_NEAR(c.advised, std::sqrt(1.0f * 9.81f * c.radius) * 3.6f, 0.5);  // 1 g
        from += half_circle + o.straight;
    }
}

TEST(RaceTrack, APlaceOnTheTrackIsAPositionAndAHeading) {
    Oval o;
    const float L = o.track->length(), half = o.straight / 2;
    struct Case {
        float distance, lateral;
        engine::Vec3 at;
        float heading;
    };
    const Case cases[] = {
        {10, 0, {0, 0, 10}, 0},
        {10, 2, {-2, 0, 10}, 0},           // + is left of the way round
        {-5, 0, {0, 0, -5}, 0},            // behind the line: the end of the lap
        {L + 10, 0, {0, 0, 10}, 0},        // a lap later, the same place
        {half + kPi * o.radius / 2, 0, {o.radius, 0, half + o.radius}, 90},  // the top of the first bend
        {half + kPi * o.radius + 20, 1, {2 * o.radius + 1, 0, half - 20}, 180},  // the back straight
    };
    for (const Case& c : cases) {
        racekit::TrackPose p = o.track->pose(c.distance, c.lateral);
        EXPECT_NEAR(p.position.x, c.at.x, 0.3) << c.distance << " " << c.lateral;
        EXPECT_NEAR(p.position.z, c.at.z, 0.3) << c.distance << " " << c.lateral;
        EXPECT_NEAR(std::fmod(p.heading() + 360, 360), c.heading, 3) << c.distance;
        EXPECT_NEAR(p.rotation().euler_angles().y, c.heading, 3) << c.distance;
        float d = 0, l = 0;
        o.track->project(p.position, d, l);
        EXPECT_NEAR(d, o.track->wrap(c.distance), 0.3) << c.distance;
        EXPECT_NEAR(l, c.lateral, 0.3) << c.distance;
    }
}

TEST(RaceTrack, TheCornerHereAndTheOneAhead) {
    Oval o;
    const racekit::Corner& first = o.track->corners()[0];
    const racekit::Corner& second = o.track->corners()[1];
    float ahead = 0;
    EXPECT_EQ(o.track->corner_at(10), nullptr);
    EXPECT_EQ(o.track->next_corner(10, &ahead), &first);
    EXPECT_NEAR(ahead, first.from - 10, 0.01);
    EXPECT_EQ(o.track->corner_at(first.from + 1), &first);
    EXPECT_EQ(o.track->next_corner(first.from + 1, &ahead), &second);
    // Past the last corner, the next is the first again, a lap on.
    EXPECT_EQ(o.track->next_corner(second.to + 1, &ahead), &first);
    EXPECT_NEAR(ahead, o.track->length() - (second.to + 1) + first.from, 0.01);
}

TEST(RaceTrack, TooFewPointsMakeNoTrackAndNoFault) {
    Oval o;
    o.track->points.resize(2);
    o.track->rebuild();
    EXPECT_FALSE(o.track->valid());
    EXPECT_TRUE(o.track->corners().empty());
    EXPECT_EQ(o.track->pose(10, 0).position, engine::Vec3{});
    EXPECT_EQ(o.track->next_corner(10), nullptr);
    EXPECT_EQ(o.t.log().back(), "error: RaceTrack Track: a track needs at least three points");
}

}  // namespace
