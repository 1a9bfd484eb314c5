// The page's recording canvas: shapes wholly off the canvas (or off the
// picture being painted) are left out of the frame's commands, as the
// window's renderer leaves them out; a shape with any part showing stays whole.

#include "app/window/recording_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/even_text.h"

namespace {

using window::Point;

struct Case {
    const char* what;
    std::vector<Point> points;
    float width;  // a band's; 0 for a polygon
    bool recorded;
};

const Case kCases[] = {
    {"a band across the canvas", {{-50, 10}, {150, 10}}, 4, true},
    {"a band left of it", {{-50, 10}, {-10, 10}}, 4, false},
    {"a band left of it by less than its half width", {{-50, 10}, {-1, 10}}, 4, true},
    {"a band below it", {{10, 120}, {20, 130}}, 4, false},
    {"a band whose ends are off either side", {{-10, 50}, {110, 50}}, 2, true},
    {"a polygon on a corner", {{90, 90}, {110, 90}, {110, 110}}, 0, true},
    {"a polygon above it", {{10, -30}, {20, -30}, {15, -20}}, 0, false},
    {"a polygon right of it", {{101, 10}, {120, 10}, {110, 20}}, 0, false},
};

void draw(window::Canvas& canvas, const Case& c) {
    if (c.width > 0) canvas.band(c.points, c.width, {}, false);
    else canvas.polygon(c.points, {});
}

TEST(RecordingCanvas, ShapesWhollyOffTheCanvasAreLeftOut) {
    testing_support::EvenText text;
    window::RecordingCanvas canvas(text);
    canvas.resize(100, 100);
    for (const Case& c : kCases) {
        canvas.begin_frame();
        draw(canvas, c);
        const size_t whole = (c.width > 0 ? 5 : 3) + 2 * c.points.size();
        EXPECT_EQ(canvas.words().size(), c.recorded ? whole : 0) << c.what;
    }
}

// Painted into a picture, what shows is what lies on the picture, however large the frame.
TEST(RecordingCanvas, InAPictureWhatShowsIsWhatLiesOnThePicture) {
    testing_support::EvenText text;
    window::RecordingCanvas canvas(text);
    canvas.resize(1000, 1000);
    const Point on_the_frame_only[] = {{200, 200}, {300, 200}, {250, 300}};
    canvas.begin_frame();
    auto picture = canvas.paint_image(100, 100, [&](window::Canvas& c) { c.polygon(on_the_frame_only, {}); });
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(canvas.words().size(), 4u + 1u) << "the picture begun and ended, nothing in it";
    canvas.begin_frame();
    canvas.polygon(on_the_frame_only, {});
    EXPECT_EQ(canvas.words().size(), 3u + 6u) << "on the frame it shows";
}

}  // namespace
