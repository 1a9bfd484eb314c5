#include "app/window/track_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/window/palette.h"
#include "app/sound/synth.h"

namespace window {
namespace {

constexpr Colour kGrassTuft{38, 84, 48};
constexpr Colour kSand{206, 184, 132};
constexpr Colour kSandDot{186, 162, 110};
constexpr Colour kKerbRed{210, 40, 40};
constexpr Colour kKerbWhite{240, 240, 240};
constexpr Colour kTree{26, 76, 40};
constexpr Colour kTreeTop{44, 110, 56};
constexpr Colour kStand{90, 96, 110};
constexpr Colour kCrowd[] = {{220, 70, 60}, {240, 200, 60}, {70, 130, 220}, {240, 240, 240}};
constexpr Colour kTyreWall{30, 30, 34};
constexpr Colour kGantry{40, 44, 56};

constexpr float kRunOff = 9;     // metres of sand beyond the edge outside a corner
constexpr float kKerbWidth = 1.2f;
constexpr float kKerbBlock = 3;  // metres a block along the edge

// A band along the points with round joins, so its edges are smooth in every bend.
void ribbon(Canvas& canvas, std::span<const Point> points, float width, Colour c) {
    canvas.band(points, width, c, true);
    for (const Point& p : points) canvas.disc(p, width / 2, c);
}

// A point `side` metres to the left of the centreline `d` metres along the lap.
Point beside(const TrackShape& shape, const Place& at, float d, float side) {
    BikePlace p = shape.at(d);
    // Left of the heading, on the ground: heading turns from +z towards +x.
    return at(p.x - std::cos(p.heading) * side, p.z + std::sin(p.heading) * side);
}

// How far the ground at (x, z) is from the centreline, metres.
float off_track(const TrackShape& shape, float x, float z) {
    float best = 1e9f;
    for (const TrackPoint& p : shape.points()) best = std::min(best, std::hypot(p.x - x, p.z - z));
    return best;
}

void grass(Canvas& canvas, const TrackShape& shape, const Place& at, float scale, int width, int height) {
    const float stripe = kMowingStripe * scale;
    for (float y = 0; y < static_cast<float>(height); y += 2 * stripe)
        canvas.fill({0, static_cast<int>(y), width, static_cast<int>(stripe)}, kGrassLight);
    sound::Noise noise(7);
    const int tufts = std::min(20000, width * height / 900);
    const float r = std::max(1.0f, scale * 0.6f);
    for (int i = 0; i < tufts; ++i) {
        Point p{(noise.next() + 1) / 2 * static_cast<float>(width), (noise.next() + 1) / 2 * static_cast<float>(height)};
        canvas.disc(p, r, kGrassTuft);
    }
    (void)shape;
    (void)at;
}

void run_off(Canvas& canvas, const TrackShape& shape, const Place& at, float scale) {
    std::vector<Point> outside;
    for (const racekit::Corner& c : shape.corners()) {
        // The sand lies on the outside of the bend: to the right of a left-hander.
        const float side = -static_cast<float>(c.turn) * (shape.width() / 2 + kRunOff / 2);
        outside.clear();
        for (float d = c.from - 10; d <= c.to + 25; d += 2) outside.push_back(beside(shape, at, d, side));
        canvas.band(outside, kRunOff * scale + shape.width() * scale * 0.5f, kSand, false);
        for (const Point& p : outside) canvas.disc(p, (kRunOff + shape.width() * 0.5f) * scale / 2, kSand);
        sound::Noise noise(static_cast<uint32_t>(c.from * 10) + 1);
        for (const Point& p : outside)
            canvas.disc({p.x + noise.next() * kRunOff * scale / 2, p.y + noise.next() * kRunOff * scale / 2},
                        std::max(1.0f, scale * 0.3f), kSandDot);
    }
}

void kerbs(Canvas& canvas, const TrackShape& shape, const Place& at, float scale) {
    const float edge = shape.width() / 2 - kKerbWidth / 2;
    for (const racekit::Corner& c : shape.corners()) {
        int block = 0;
        for (float d = c.from; d < c.to; d += kKerbBlock, ++block) {
            const Colour colour = block % 2 ? kKerbWhite : kKerbRed;
            for (float side : {edge, -edge}) {
                Point piece[] = {beside(shape, at, d, side), beside(shape, at, std::min(c.to, d + kKerbBlock), side)};
                canvas.band(piece, kKerbWidth * scale, colour, false);
            }
        }
    }
}

void grid_and_gantry(Canvas& canvas, const TrackShape& shape, const Place& at, float scale) {
    const float half = shape.width() / 2;
    // Two columns of boxes behind the line, staggered.
    for (int slot = 0; slot < 8; ++slot) {
        const float d = -6.0f - 5.0f * static_cast<float>(slot);
        const float lane = (slot % 2 ? -1.0f : 1.0f) * half / 2;
        const float line = std::max(1.0f, scale * 0.25f);
        Point front[] = {beside(shape, at, d, lane - 1.5f), beside(shape, at, d, lane + 1.5f)};
        Point left[] = {beside(shape, at, d, lane + 1.5f), beside(shape, at, d - 2.5f, lane + 1.5f)};
        Point right[] = {beside(shape, at, d, lane - 1.5f), beside(shape, at, d - 2.5f, lane - 1.5f)};
        for (auto* piece : {front, left, right}) canvas.band(std::span<const Point>(piece, 2), line, palette::kStartLine, false);
    }
    // The gantry over the line: a beam from post to post, its lights.
    Point beam[] = {beside(shape, at, 2, half + 3), beside(shape, at, 2, -half - 3)};
    canvas.band(beam, 1.6f * scale, kGantry, false);
    for (Point post : beam) canvas.disc(post, 1.2f * scale, kGantry);
    for (int k = -2; k <= 2; ++k) canvas.disc(beside(shape, at, 2, static_cast<float>(k) * 1.6f), 0.45f * scale, kKerbRed);
}

void scenery(Canvas& canvas, const TrackShape& shape, const Place& at, float scale) {
    const float len = shape.length();
    if (len <= 0) return;
    sound::Noise noise(11);
    // Trees beside the outline every so often, wherever they clear every part of the track.
    for (float d = 0; d < len; d += 14) {
        for (float sign : {-1.0f, 1.0f}) {
            const float side = sign * (shape.width() / 2 + 16 + 10 * (noise.next() + 1));
            BikePlace p = shape.at(d);
            const float x = p.x - std::cos(p.heading) * side, z = p.z + std::sin(p.heading) * side;
            if (off_track(shape, x, z) < shape.width() / 2 + kRunOff + 6) continue;
            const float r = (2.5f + noise.next()) * scale;
            Point c = at(x, z);
            canvas.disc(c, r, kTree);
            canvas.disc({c.x - r * 0.25f, c.y - r * 0.25f}, r * 0.6f, kTreeTop);
        }
    }
    // Stands along the start straight, on its right, with the crowd in rows.
    for (float d = -60; d < 40; d += 8) {
        const float side = -(shape.width() / 2 + 8);
        Point a = beside(shape, at, d, side), b = beside(shape, at, d + 7, side);
        Point c = beside(shape, at, d + 7, side - 6), e = beside(shape, at, d, side - 6);
        Point stand[] = {a, b, c, e};
        canvas.polygon(stand, kStand);
        for (int row = 0; row < 3; ++row)
            for (int seat = 0; seat < 5; ++seat) {
                Point s = beside(shape, at, d + 0.8f + static_cast<float>(seat) * 1.4f, side - 1.2f - static_cast<float>(row) * 1.8f);
                canvas.disc(s, std::max(1.0f, 0.45f * scale), kCrowd[static_cast<size_t>(row * 5 + seat) % std::size(kCrowd)]);
            }
    }
    // Tyre walls beyond the sand.
    for (const racekit::Corner& c : shape.corners()) {
        const float side = -static_cast<float>(c.turn) * (shape.width() / 2 + kRunOff + 2);
        for (float d = c.from; d <= c.to + 20; d += 1.5f) canvas.disc(beside(shape, at, d, side), 0.7f * scale, kTyreWall);
    }
}

}  // namespace

void draw_track_art(Canvas& canvas, const TrackShape& shape, const Place& at, float scale, int width, int height) {
    grass(canvas, shape, at, scale, width, height);
    run_off(canvas, shape, at, scale);
    std::vector<Point> points;
    for (const TrackPoint& p : shape.points()) points.push_back(at(p.x, p.z));
    const float w = shape.width() * scale;
    scenery(canvas, shape, at, scale);
    ribbon(canvas, points, w + std::max(3.0f, scale * 1.2f), palette::kTrackEdge);
    ribbon(canvas, points, std::max(3.0f, w), palette::kTrackSurface);
    kerbs(canvas, shape, at, scale);
    grid_and_gantry(canvas, shape, at, scale);
}

}  // namespace window
