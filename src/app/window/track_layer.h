#pragma once
// The track drawn once into a picture of its own (grass, edges, surface, start
// line, checkpoint ring) at a fixed scale, then copied into the window each
// frame: a software renderer copies a picture many times faster than it fills
// the same shapes again. A camera that widens copies it smaller; one that
// turns has it drawn turned.

#include <memory>

#include "app/window/canvas.h"
#include "app/window/track_shape.h"

namespace window {

// How the picture is laid over an area: the metres at the area's middle, the
// pixels a metre there, and the heading that points up (radians, 0 north up).
struct LayerView {
    float cx = 0, cz = 0;
    float scale = 4;
    float turn = 0;
};

class TrackLayer {
public:
    // Draws the picture again when the track, the scale or the margin differ
    // from the last; `margin` pixels of ground surround the track. `detailed`
    // adds the edges, the start line and the checkpoint ring. `turnable` has
    // it made so that it can be drawn turned (once asked, it stays so).
    void update(Canvas& canvas, const TrackShape& shape, float scale, int margin, bool detailed, bool turnable = false);
    bool ready() const { return image_ != nullptr; }
    float scale() const { return scale_; }
    int margin() const { return margin_; }
    // Where a point in metres is on the picture.
    Point at(float x, float z) const;
    // Covers `area` with the picture as `view` frames it, and ground where the picture ends.
    void draw_view(Canvas& canvas, const LayerView& view, const Rect& area) const;
    // Copies the whole picture with its top left at x, y.
    void draw_whole(Canvas& canvas, int x, int y) const;

private:
    void paint(Canvas& canvas, const TrackShape& shape, bool detailed) const;
    void ground_past_the_picture(Canvas& canvas, float top, float zoom, const Rect& area) const;

    std::unique_ptr<Image> image_;
    bool turnable_ = false;
    int width_ = 0, height_ = 0;
    int revision_ = -1, margin_ = 0;
    float scale_ = 0;
    Colour ground_;
    float stripe_ = 0;  // pixels of a mowing stripe; 0 for plain ground
    float min_x_ = 0, max_z_ = 0;
};

}  // namespace window
