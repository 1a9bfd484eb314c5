#pragma once
// The track drawn once into a picture of its own (grass, edges, surface, start
// line, checkpoint ring) at a fixed scale, then copied into the window each
// frame: a software renderer copies a picture many times faster than it fills
// the same shapes again.

#include "app/window/canvas.h"
#include "app/window/track_shape.h"

namespace window {

class TrackLayer {
public:
    // Draws the picture again when the track, the scale or the margin differ
    // from the last; `margin` pixels of ground surround the track. `detailed`
    // adds the edges, the start line and the checkpoint ring.
    void update(Canvas& canvas, const TrackShape& shape, float scale, int margin, bool detailed);
    bool ready() const { return image_ != nullptr; }
    float scale() const { return scale_; }
    int margin() const { return margin_; }
    // Where a point in metres is on the picture.
    Point at(float x, float z) const;
    // Covers `area` with the part of the picture centred on (cx, cz) metres,
    // and ground where the picture ends.
    void draw_centred(Canvas& canvas, float cx, float cz, const Rect& area) const;
    // Copies the whole picture with its top left at x, y.
    void draw_whole(Canvas& canvas, int x, int y) const;

private:
    void paint(Canvas& canvas, const TrackShape& shape, bool detailed) const;

    std::unique_ptr<Image> image_;
    int width_ = 0, height_ = 0;
    int revision_ = -1, margin_ = 0;
    float scale_ = 0;
    Colour ground_;
    float min_x_ = 0, max_z_ = 0;
};

}  // namespace window
