// The drawing interface's own arithmetic, which every backend and the
// pointer's hit tests share.

#include "app/window/canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace {

using window::Rect;

TEST(CanvasRects, TheyOverlapOnlyWherePixelsAreShared) {
    struct Case {
        Rect a, b, both;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 4}, {2, 3, 4, 4}},       // one inside the other
        {{0, 0, 10, 10}, {10, 0, 10, 10}, {}},              // edges touching share no pixel
        {{0, 0, 10, 10}, {-5, -5, 3, 3}, {}},               // apart
        {{0, 0, 10, 10}, {3, 3, 0, 5}, {}},                 // no width
        {{0, 0, 10, 10}, {3, 3, -4, 5}, {}},                // a negative size is nothing
        {{-20, -20, 30, 30}, {0, 0, 100, 100}, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        for (auto [a, b] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
            Rect r = window::intersection(a, b);
            EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{c.both.x, c.both.y, c.both.w, c.both.h}))
                << a.x << "," << a.y << " " << a.w << "x" << a.h << " with " << b.x << "," << b.y << " " << b.w << "x" << b.h;
            EXPECT_EQ(window::overlaps(a, b), !c.both.empty());
        }
    }
}

TEST(CanvasRects, APixelIsInsideFromTheTopLeftUpToTheFarEdgeLessOne) {
    const Rect r{10, 20, 5, 4};
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{10, 20, true}, {14, 23, true}, {15, 20, false}, {10, 24, false}, {9, 21, false}, {12, 19, false}};
    for (const Case& c : cases) EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

// What a picture leaves uncovered is filled with ground band by band: the bands
// and the picture cover each pixel once, none twice.
TEST(CanvasRects, TheBandsAroundARectangleCoverTheRestOnce) {
    const Rect outer{2, 3, 12, 9};
    const Rect inners[] = {{5, 6, 4, 3}, {2, 3, 12, 9}, {2, 3, 5, 9}, {9, 8, 5, 4}, {2, 5, 12, 2}, {}};
    for (const Rect& inner : inners) {
        const auto bands = window::around(outer, inner);
        for (int y = outer.y; y < outer.y + outer.h; ++y)
            for (int x = outer.x; x < outer.x + outer.w; ++x) {
                int covered = inner.contains(x, y) ? 1 : 0;
                for (const Rect& b : bands) covered += !b.empty() && b.contains(x, y) ? 1 : 0;
                EXPECT_EQ(covered, 1) << "inner " << inner.x << "," << inner.y << " " << inner.w << "x" << inner.h << " at " << x << "," << y;
            }
        for (const Rect& b : bands) {
            if (b.empty()) continue;
            const Rect within = window::intersection(b, outer);
            EXPECT_EQ(within.w * within.h, b.w * b.h) << "a band reaching outside";
        }
    }
}

}  // namespace
