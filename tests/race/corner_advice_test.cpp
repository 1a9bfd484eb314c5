// The speed the race tells the player for a corner, ridden through the bike's
// physics on every career track: obeyed, on the inside line or the centre,
// the bike never runs wide; well over it, on the inside, it does.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "freeplay/trial_tracks.h"
#include "platform/racekit/bike_physics.h"
#include "platform/racekit/race_view.h"
#include "platform/racekit/scene_track.h"
#include "race/race_world.h"

namespace {

constexpr float kDt = 1.0f / 60;

// Holds `kmh` from the corner's first metre to its last on one line; true if it ran wide or fell.
bool runs_wide(const racekit::RaceTrack& track, const racekit::Corner& c, float handling, float kmh, float lateral) {
    const racekit::BikeStats bike{300, 50, handling, 50};
    racekit::BikeState s;
    s.distance = c.from + 0.01f;
    s.lateral = lateral;
    s.speed = kmh / racekit::kKmh;
    const racekit::RiderControls steady{kmh / bike.top_speed, 0, 0};
    while (s.distance < c.to) {
        racekit::ride(s, bike, steady, track, kDt);
        if (s.sliding || s.falls > 0) return true;
    }
    return false;
}

TEST(CornerAdvice, ObeyedOnAnyLineItNeverRunsWideAndWellOverItDoes) {
    race_test::RaceWorld w;
    const std::vector<freeplay::TrialTrack> tracks = freeplay::trial_tracks(w.world());
    ASSERT_GE(tracks.size(), 3u);
    // The starting bike's handling, a mid-roster bike's, a superbike's fully upgraded.
    for (float handling : {30.0f, 55.0f, 100.0f})
        for (const freeplay::TrialTrack& t : tracks) {
            auto scene = racekit::SceneTrack::read(w.world(), t.scene);
            ASSERT_TRUE(scene) << t.scene;
            const racekit::RaceTrack& track = scene->track();
            const float inside = track.half_width() - racekit::kEdgeMargin;
            ASSERT_FALSE(track.corners().empty()) << t.name;
            for (const racekit::Corner& c : track.corners()) {
                racekit::PlayerView view;
                racekit::read_corner_ahead(track, c.from + 0.5f, handling, view);
                ASSERT_TRUE(view.corner_ahead);
                // The figure as the screens print it, and a rider a touch over it.
                const float said = std::round(view.corner_advised) + 1;
                const std::string where = t.name + " corner at " + std::to_string(c.from) + " m, radius " +
                                          std::to_string(c.radius) + ", handling " + std::to_string(handling);
                EXPECT_FALSE(runs_wide(track, c, handling, said, static_cast<float>(c.turn) * inside)) << "inside, " << where;
                EXPECT_FALSE(runs_wide(track, c, handling, said, 0)) << "centre, " << where;
                EXPECT_TRUE(runs_wide(track, c, handling, view.corner_advised * 1.15f, static_cast<float>(c.turn) * inside))
                    << "15 % over, " << where;
            }
        }
}

}  // namespace
