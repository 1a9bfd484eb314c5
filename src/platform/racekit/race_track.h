#pragma once
// A closed track: its centreline as points in metres (in riding order from the
// start line), its width, and what follows from them: the lap's length, every
// corner with its stretch and tightest radius, and where on the ground a bike
// is at a distance along the lap and an offset from the centreline.
//
// World axes: x to the right, z ahead, y up; a heading is degrees turned from
// +z towards +x. A lateral offset is metres from the centreline, + to the left.
//
//   const racekit::RaceTrack& t = ...;
//   racekit::TrackPose p = t.pose(120, 2);   // 120 m round, 2 m left of centre
//   const racekit::Corner* c = t.next_corner(120);

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/racekit/track_outline.h"

namespace racekit {

struct TrackPose {
    engine::Vec3 position;
    float forward_x = 0, forward_z = 1;  // the way along the track, a unit vector on the ground
    float heading() const;                // degrees from +z towards +x
    engine::Quat rotation() const;        // turned that way, upright
};

struct Corner {
    float from = 0;    // metres from the start line where the bend begins
    float to = 0;      // where it ends; beyond the lap's length when it runs over the line
    float radius = 0;  // its tightest radius, metres
    int32_t turn = 1;  // +1 bends left, -1 right
    float advised = 0; // km/h a bike with handling 50 holds through it on the centreline
    float tightest_line = 0;  // metres: the radius of its inside line, as near the edge as a rider keeps
    float length() const { return to - from; }
};

// Where a distance falls among the corners: the corner being ridden (null on
// a straight), the next one to begin after it, and the metres to that one.
struct CornerSpot {
    const Corner* here = nullptr;
    const Corner* next = nullptr;
    float ahead = 0;
};

// What a racer last looked up on the track, so the next look-up near it is
// quick: the segment it was on, and the corners around the stretch it was in.
struct TrackCursor {
    float laps = 0;  // whole laps behind the distance
    size_t segment = 0;
    float stretch_from = 0, stretch_to = 0;  // between these (both open) `spot` holds
    CornerSpot spot;
};

class RaceTrack : public engine::Component {
    THROTTLE_CLASS(RaceTrack)
public:
    static void describe(engine::ClassBuilder<RaceTrack>& b);

    std::string track_name;
    float width = 12;                   // metres, edge to edge
    float corner_radius = 250;           // a bend tighter than this is a corner
    std::vector<engine::Vec3> points;   // the centreline, closed: the last point joins the first
    // As scene data lays a track out; when given, the points follow from it at load.
    std::vector<OutlineCorner> outline;

    void on_create() override;
    // Works out the lap, its corners and headings from the points; at load,
    // and again after the points change.
    void rebuild();

    bool valid() const { return length_ > 0; }
    float length() const { return length_; }
    const std::vector<Corner>& corners() const { return corners_; }
    float half_width() const { return width * 0.5f; }

    // Distance round the lap, 0 to the length, of any distance along the race.
    float wrap(float distance) const;
    // The same, from the lap the racer was on a moment ago.
    float wrap(float distance, TrackCursor& cursor) const;
    TrackPose pose(float distance, float lateral) const;
    // The corner being ridden at this distance, or nullptr on a straight.
    const Corner* corner_at(float distance) const;
    // The first corner that begins after this distance (round the lap);
    // nullptr when the track has none. `ahead` gets the metres to it.
    const Corner* next_corner(float distance, float* ahead = nullptr) const;
    CornerSpot spot(float distance) const;
    // The same two, starting from where a racer was a moment ago.
    TrackPose pose(float distance, float lateral, TrackCursor& cursor) const;
    CornerSpot spot(float distance, TrackCursor& cursor) const;
    // The distance round the lap and the lateral offset of the point of the
    // centreline nearest to a world position.
    void project(const engine::Vec3& world, float& distance, float& lateral) const;

private:
    std::string outline_check() const;

    // What is where along the lap, a metre at a time, so a look-up costs the
    // same on any track: the segment at the metre's start, the corner it is
    // in (-1: none) and the first corner that begins after it.
    struct Metre {
        uint32_t segment = 0;
        int32_t corner = -1;
        int32_t next = -1;
    };

    std::string label() const;
    const Metre& metre(float wrapped) const;
    size_t segment_at(float wrapped) const;
    size_t segment_from(float wrapped, size_t hint) const;
    TrackPose pose_on(size_t segment, float wrapped, float lateral) const;
    bool within(const Corner& c, float wrapped) const;
    void find_corners(const std::vector<float>& signed_radius);
    void index_metres();

    float length_ = 0;
    std::vector<float> at_;              // distance of each point from the start line
    std::vector<engine::Vec3> tangent_;  // unit direction of the track at each point
    std::vector<Corner> corners_;
    std::vector<Metre> metres_;
    // Each segment as a place is worked out from it: where it starts, the way
    // to its end, the track's direction at its start and how that turns along it.
    struct Span {
        engine::Vec3 from, run;
        float start, per_metre;
        float tx, tz, turn_x, turn_z;
    };
    std::vector<Span> spans_;
};

}  // namespace racekit
