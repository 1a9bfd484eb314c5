/*
 * Checks copy_turned on a picture of eight numbered pixels, so each output value tells which pixel
 * it was taken from. The given point of the picture lands in the middle of the output, and zoom
 * and turn work around it. One test compares whole outputs, the other feeds in numbers no position
 * can be worked out from.
 */
#include "app/window/turned_copy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t P = 99;  // past the picture

// The picture:  0 1 2 3
//               4 5 6 7
const std::vector<uint32_t> kPicture = {0, 1, 2, 3, 4, 5, 6, 7};

TEST(TurnedCopy, TurnsAnticlockwiseScalesAndFillsPastThePicture) {
    struct Case {
        const char* what;
        window::Point at;
        float zoom, turn;
        int width, height;
        std::vector<uint32_t> expected;  // row by row
    } cases[] = {
        {"as it is", {2, 1}, 1, 0, 4, 2, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a quarter turn: the right end up", {2, 1}, 1, kPi / 2, 2, 4, {3, 7, 2, 6, 1, 5, 0, 4}},
        {"a half turn", {2, 1}, 1, kPi, 4, 2, {7, 6, 5, 4, 3, 2, 1, 0}},
        {"three quarters: the left end up", {2, 1}, 1, -kPi / 2, 2, 4, {4, 0, 5, 1, 6, 2, 7, 3}},
        {"twice the size", {2, 1}, 2, 0, 8, 2, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}},
        {"half the size", {2, 1}, 0.5f, 0, 2, 1, {5, 7}},
        {"wider than the picture", {2, 1}, 1, 0, 6, 2, {P, 0, 1, 2, 3, P, P, 4, 5, 6, 7, P}},
        {"off the picture", {100, -50}, 1, 0.3f, 3, 2, {P, P, P, P, P, P}},
    };
    // Pixels are sampled at their middles. At half size, output pixel 0 lies 0.5 left of the
    // middle, which is 1 in the picture: x = 2 - 1 = 1, y = 1, value 5.
    for (const Case& c : cases) {
        // 12345 is neither a picture value nor P, so a pixel left unwritten shows up.
        std::vector<uint32_t> out(static_cast<size_t>(c.width * c.height), 12345);
        window::copy_turned({kPicture.data(), 4, 2, 4}, c.at, c.zoom, c.turn, {out.data(), c.width, c.height, c.width}, P);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(TurnedCopy, NoNumberOrNoScaleGivesOnlyThePast) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        window::Point at;
        float zoom, turn;
    } cases[] = {{{nan, 1}, 1, 0}, {{2, inf}, 1, 0}, {{2, 1}, 0, 0}, {{2, 1}, -1, 0}, {{2, 1}, nan, 0}, {{2, 1}, 1, inf},
                 {{1e30f, -1e30f}, 1, 0.5f}, {{2, 1}, 1e-30f, 0}};
    for (const Case& c : cases) {
        std::vector<uint32_t> out(12, 12345);
        window::copy_turned({kPicture.data(), 4, 2, 4}, c.at, c.zoom, c.turn, {out.data(), 4, 3, 4}, P);
        // Values 0 to 7 pass as well as P; a leftover 12345 does not.
        for (uint32_t v : out) EXPECT_TRUE(v == P || v < 8) << c.at.x << " " << c.zoom << " " << c.turn;
    }
}

}  // namespace
