#include "app/terminal/race_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using terminal::MapPoint;
using terminal::RaceMap;

// A track twice as wide as it is long fills a box of that shape edge to edge,
// ahead (+z) up, and its drawing is dots only where the track runs.
TEST(RaceMap, TheTrackFillsTheBoxAndKeepsItsShape) {
    std::vector<MapPoint> track = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    RaceMap map(40, 10, track);  // 80 x 40 dots: the track's own proportions
    EXPECT_EQ(map.cell_of({0, 100}), (std::pair{0, 0}));      // far left, ahead: top left
    EXPECT_EQ(map.cell_of({200, 0}), (std::pair{39, 9}));     // near right: bottom right
    EXPECT_EQ(map.cell_of({100, 50}), (std::pair{20, 5}));
    auto rows = map.rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_NE(rows[0].find("\xE2"), std::string::npos);  // braille (U+28xx) along the top edge
    EXPECT_EQ(rows[5].substr(3, 10), std::string(10, ' '));  // nothing inside the loop
    // A point off the drawing is kept inside the box.
    EXPECT_EQ(map.cell_of({-500, 900}), (std::pair{0, 0}));
}

TEST(RaceMap, ARiderGoesRoundTheOvalWithTheLap) {
    auto oval = terminal::oval_track(1000);
    RaceMap map(40, 12, oval);
    auto start = map.cell_of(terminal::on_oval(oval, 0));
    auto half = map.cell_of(terminal::on_oval(oval, 0.5f));
    EXPECT_NE(start, half);
    EXPECT_EQ(map.cell_of(terminal::on_oval(oval, 1.0f)), start);  // a whole lap comes back
}

}  // namespace
