#pragma once
// The track seen from above, drawn in braille cells (each cell holds 2x4
// dots), scaled to fill the box it is given while keeping the track's shape.
// Pure: points in, rows of text out; the screen adds the riders' markers.

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace terminal {

struct MapPoint {
    float x = 0, z = 0;  // metres on the ground: x to the right, z ahead
};

class RaceMap {
public:
    // A box of `cols` x `rows` cells, fitted to the closed centreline.
    RaceMap(int cols, int rows, std::span<const MapPoint> centreline);

    // The cell a point on the ground falls in (always inside the box).
    std::pair<int, int> cell_of(MapPoint p) const;
    // The drawing, one UTF-8 string a row; blank cells are spaces.
    std::vector<std::string> rows() const;
    int cols() const { return cols_; }
    int rows_count() const { return rows_; }

private:
    void plot(float dot_x, float dot_y);
    std::pair<float, float> dot_of(MapPoint p) const;

    int cols_, rows_;
    float scale_ = 1, min_x_ = 0, max_z_ = 0, off_x_ = 0, off_y_ = 0;
    std::vector<unsigned char> bits_;  // a cell's braille dots
};

// A closed oval of the given length, for a race whose track has no drawing.
std::vector<MapPoint> oval_track(float length);
// Where on that oval a rider is who is `progress` (0..1) round the lap.
MapPoint on_oval(std::span<const MapPoint> oval, float progress);

}  // namespace terminal
