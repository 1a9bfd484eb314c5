// A centreline's coordinates are kept to the millimetre exactly as a scene
// file written with three decimals reads back, so a track laid out by its
// outline is the same track as one given by those points.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/racekit/track_outline.h"

namespace {

float printed_and_read(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", v);
    return static_cast<float>(std::strtod(text, nullptr));
}

uint32_t bits(float v) {
    uint32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

void expect_as_printed(double v) {
    EXPECT_EQ(bits(racekit::millimetres(v)), bits(printed_and_read(v))) << "metres " << std::hexfloat << v;
}

TEST(TrackOutline, MillimetresAreWhatThreeDecimalsReadBackAs) {
    struct Case {
        const char* what;
        double metres;
    };
    const Case cases[] = {
        {"a whole number", 120},
        {"an exact half, to the even millimetre below", 0.0625},
        {"an exact half, to the even millimetre above", 0.1875},
        {"an exact half, below the origin", -1.0625},
        {"just under a half-way mark", std::nextafter(0.0005, 0.0)},
        {"just over a half-way mark", std::nextafter(0.0005, 1.0)},
        {"a little below zero, which prints as -0.000", -0.0004},
        {"far round a long track", 5999.9995},
        {"far away on the other side", -87654.3215},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_as_printed(c.metres);
    }
}

// Every kind of number an outline makes: anywhere on a large map, and right
// beside each half-way mark, where one rounding too many would tip it.
TEST(TrackOutline, MillimetresMatchPrintingEverywhere) {
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> anywhere(-100000, 100000);
    std::uniform_int_distribution<int64_t> mark(-100'000'000, 100'000'000);
    for (int i = 0; i < 20000; ++i) {
        expect_as_printed(anywhere(random));
        const double half = (static_cast<double>(mark(random)) + 0.5) / 1000;
        expect_as_printed(half);
        expect_as_printed(std::nextafter(half, -INFINITY));
        expect_as_printed(std::nextafter(half, INFINITY));
        if (HasFailure()) return;
    }
}

}  // namespace
