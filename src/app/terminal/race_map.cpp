#include "app/terminal/race_map.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/utf8.h"

namespace terminal {
namespace {

constexpr float kPi = 3.14159265f;
// A cell is about twice as tall as it is wide; its 2x4 dots are then square.
constexpr int kDotsAcross = 2, kDotsDown = 4;

// The braille dot bit for a dot at (column 0..1, row 0..3) of a cell.
unsigned char dot_bit(int col, int row) {
    static const unsigned char bits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
    return bits[col][row];
}

}  // namespace

RaceMap::RaceMap(int cols, int rows, std::span<const MapPoint> line)
    : cols_(std::max(cols, 1)), rows_(std::max(rows, 1)), bits_(static_cast<size_t>(cols_ * rows_), 0) {
    if (line.empty()) return;
    float min_x = line[0].x, max_x = line[0].x, min_z = line[0].z, max_z = line[0].z;
    for (const MapPoint& p : line) {
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_z = std::min(min_z, p.z), max_z = std::max(max_z, p.z);
    }
    // One dot less than the box each way, so the outermost line stays inside.
    float dots_w = static_cast<float>(cols_ * kDotsAcross - 1), dots_h = static_cast<float>(rows_ * kDotsDown - 1);
    float span_x = std::max(max_x - min_x, 1e-3f), span_z = std::max(max_z - min_z, 1e-3f);
    scale_ = std::min(dots_w / span_x, dots_h / span_z);
    min_x_ = min_x;
    max_z_ = max_z;
    off_x_ = (dots_w - span_x * scale_) / 2;
    off_y_ = (dots_h - span_z * scale_) / 2;
    for (size_t i = 0; i < line.size(); ++i) {
        auto [x0, y0] = dot_of(line[i]);
        auto [x1, y1] = dot_of(line[(i + 1) % line.size()]);
        int steps = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))) + 1;
        for (int s = 0; s <= steps; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(steps);
            plot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
        }
    }
}

// Ahead (+z) is up on the screen.
std::pair<float, float> RaceMap::dot_of(MapPoint p) const {
    return {off_x_ + (p.x - min_x_) * scale_, off_y_ + (max_z_ - p.z) * scale_};
}

void RaceMap::plot(float dot_x, float dot_y) {
    int x = std::clamp(static_cast<int>(std::lround(dot_x)), 0, cols_ * kDotsAcross - 1);
    int y = std::clamp(static_cast<int>(std::lround(dot_y)), 0, rows_ * kDotsDown - 1);
    bits_[static_cast<size_t>((y / kDotsDown) * cols_ + x / kDotsAcross)] |= dot_bit(x % kDotsAcross, y % kDotsDown);
}

std::pair<int, int> RaceMap::cell_of(MapPoint p) const {
    auto [x, y] = dot_of(p);
    int col = std::clamp(static_cast<int>(std::lround(x)) / kDotsAcross, 0, cols_ - 1);
    int row = std::clamp(static_cast<int>(std::lround(y)) / kDotsDown, 0, rows_ - 1);
    return {col, row};
}

std::vector<std::string> RaceMap::rows() const {
    std::vector<std::string> out(static_cast<size_t>(rows_));
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            unsigned char b = bits_[static_cast<size_t>(r * cols_ + c)];
            if (b == 0) out[static_cast<size_t>(r)] += ' ';
            else engine::utf8_append(out[static_cast<size_t>(r)], 0x2800 + b);
        }
    return out;
}

std::vector<MapPoint> oval_track(float length) {
    // Two straights joined by half circles, side by side: wider than long, as a
    // terminal is.
    float r = std::max(length, 1.0f) / (2 * kPi + 4);
    const int n = 96;
    std::vector<MapPoint> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) {
        // From the start line, the middle of the near straight, anticlockwise.
        float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / n;
        float x = r * std::cos(a), z = r * std::sin(a);
        x += (x >= 0 ? r : -r);
        pts.push_back({x, z});
    }
    return pts;
}

MapPoint on_oval(std::span<const MapPoint> oval, float progress) {
    if (oval.empty()) return {};
    float f = progress - std::floor(progress);
    float at = f * static_cast<float>(oval.size());
    size_t i = static_cast<size_t>(at) % oval.size();
    const MapPoint& a = oval[i];
    const MapPoint& b = oval[(i + 1) % oval.size()];
    float t = at - std::floor(at);
    return {a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
}

}  // namespace terminal
