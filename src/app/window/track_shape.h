#pragma once
// The track as a shape in metres seen from above (x to the right, z up the
// screen), and where each bike is on it. Pure.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/racekit/race_view.h"

namespace window {

struct TrackPoint {
    float x = 0, z = 0;
};

struct BikePlace {
    float x = 0, z = 0;
    float heading = 0;  // radians, 0 along +z, growing towards +x
    bool player = false;
    int number = 0;     // 0 for the player, 1.. for the opponents in spawn order
    bool sliding = false;  // running wide
    bool fallen = false;   // down, remounting
    float speed = 0;       // km/h
    float distance = 0;    // metres along the race from the start line, laps included
    float gap = -1;        // seconds behind the leader (RacerView::gap)
    int position = 0;
    std::string_view name;
};

class TrackShape {
public:
    // Takes the race's track when it differs from the one held.
    void update(const racekit::RaceView& race);

    std::span<const TrackPoint> points() const { return points_; }
    std::span<const racekit::Corner> corners() const { return corners_; }
    float length() const { return length_; }
    float width() const { return width_; }
    // Goes up each time the shape is built anew.
    int revision() const { return revision_; }
    // The point and heading `distance` metres from the start line along the lap.
    BikePlace at(float distance) const;
    // Every racer's place, in the race's order, into `out` (reused).
    static void place(const racekit::RaceView& race, std::vector<BikePlace>& out);
    // Bounds in metres.
    float min_x() const { return min_x_; }
    float max_x() const { return max_x_; }
    float min_z() const { return min_z_; }
    float max_z() const { return max_z_; }

private:
    void measure();

    std::vector<TrackPoint> points_;
    std::vector<racekit::Corner> corners_;
    std::vector<float> along_;  // metres from the start line at each point
    float length_ = 0, width_ = 12;
    int revision_ = 0;
    const void* built_from_ = nullptr;  // the race's points the shape was taken from
    std::string name_;
    float lap_ = 0;
    float min_x_ = 0, max_x_ = 0, min_z_ = 0, max_z_ = 0;
};

}  // namespace window
