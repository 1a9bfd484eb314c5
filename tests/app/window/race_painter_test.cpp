#include "app/window/race_painter.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "app/window/palette.h"
#include "app/window/sdl_canvas.h"

namespace {

using window::Colour;

// A box of a track, 1200 m by 900 m (more than any view holds), ridden anticlockwise from the start line
// at its bottom left corner: east along the bottom first.
struct BoxTrack {
    std::vector<engine::Vec3> points;
    racekit::RacerView player;
    racekit::RaceView race;

    explicit BoxTrack(float speed) {
        for (float x = 0; x < 1200; x += 10) points.push_back({x, 0, 0});
        for (float z = 0; z < 900; z += 10) points.push_back({1200, 0, z});
        for (float x = 1200; x > 0; x -= 10) points.push_back({x, 0, 900});
        for (float z = 900; z > 0; z -= 10) points.push_back({0, 0, z});
        race.state = racekit::RaceState::Racing;
        race.track.name = "Box";
        race.track.width = 14;
        race.track.length = 4200;
        race.track.points = points;
        // Half way along the bottom, heading east.
        player.name = "You";
        player.player = true;
        player.x = 600;
        player.z = 0;
        player.heading = 90;
        player.speed = speed;
        race.racers = {&player, 1};
    }
};

// The race painted into a picture of its own, and what colour a pixel of it is.
struct Shot {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Shot() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    bool is(int x, int y, Colour c) const {
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
        return r == c.r && g == c.g && b == c.b;
    }
    // Pixels of track surface along a line through the middle (across or down), clear of the bike.
    int surface_across(int y) const {
        int n = 0;
        for (int x = 0; x < surface->w; ++x) n += is(x, y, window::palette::kTrackSurface);
        return n;
    }
    int surface_down(int x) const {
        int n = 0;
        for (int y = 0; y < surface->h; ++y) n += is(x, y, window::palette::kTrackSurface);
        return n;
    }
};

void paint(const BoxTrack& track, bool heading_up, Shot& shot) {
    window::RacePainter painter;
    window::SdlCanvas canvas(shot.renderer, nullptr);
    painter.set_heading_up(heading_up);
    painter.set_clock(0);
    painter.paint_world(canvas, track.race, {0, 0, 640, 360});
    SDL_RenderFlush(shot.renderer);
}

TEST(RacePainter, HeadingUpTurnsTheTrackUnderTheBike) {
    const BoxTrack track(0);
    Shot north, turned;
    paint(track, false, north);
    paint(track, true, turned);
    const int left = 320 - 80, right = 320 + 80, above = 180 - 80, below = 180 + 80;
    // North up, the bottom straight runs across the screen through the bike.
    EXPECT_TRUE(north.is(left, 180, window::palette::kTrackSurface));
    EXPECT_TRUE(north.is(right, 180, window::palette::kTrackSurface));
    EXPECT_FALSE(north.is(320, above, window::palette::kTrackSurface));
    EXPECT_FALSE(north.is(320, below, window::palette::kTrackSurface));
    // Heading east up, it runs up the screen: the track turned a quarter, the bike still on it.
    EXPECT_TRUE(turned.is(320, above, window::palette::kTrackSurface));
    EXPECT_TRUE(turned.is(320, below, window::palette::kTrackSurface));
    EXPECT_FALSE(turned.is(left, 180, window::palette::kTrackSurface));
    EXPECT_FALSE(turned.is(right, 180, window::palette::kTrackSurface));
    // The same width of track either way.
    EXPECT_NEAR(north.surface_down(left), turned.surface_across(above), 2);
}

TEST(RacePainter, AtSpeedTheViewShowsMoreOfTheTrack) {
    struct Case {
        bool heading_up;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        const BoxTrack rest(0), fast(150);
        Shot at_rest, at_speed;
        paint(rest, c.heading_up, at_rest);
        paint(fast, c.heading_up, at_speed);
        // The track's width on screen, across it ahead of the bike (the view looks
        // ahead at speed) short of the next corner: narrower, as the view holds more ground.
        const int rest_width = c.heading_up ? at_rest.surface_across(120) : at_rest.surface_down(100);
        const int fast_width = c.heading_up ? at_speed.surface_across(120) : at_speed.surface_down(100);
        EXPECT_GT(rest_width, 10) << c.heading_up;
        EXPECT_LT(fast_width, rest_width * 3 / 4) << c.heading_up;
        EXPECT_GT(fast_width, 0) << c.heading_up;
    }
}

}  // namespace
