#include "app/window/track_layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/window/palette.h"
#include "app/window/track_art.h"

namespace window {

// z is flipped because it grows upwards on the map while pixel rows grow downwards: max_z_ lands
// on row margin_.
Point TrackLayer::at(float x, float z) const {
    return {(x - min_x_) * scale_ + static_cast<float>(margin_), (max_z_ - z) * scale_ + static_cast<float>(margin_)};
}

void TrackLayer::update(Canvas& target, const TrackShape& shape, float scale, int margin, bool detailed, bool turnable) {
    if (image_ && revision_ == shape.revision() && scale == scale_ && margin == margin_ && (turnable_ || !turnable)) return;
    image_.reset();
    turnable_ = turnable_ || turnable;
    scale_ = scale;
    margin_ = margin;
    revision_ = shape.revision();
    min_x_ = shape.min_x() - shape.width();
    max_z_ = shape.max_z() + shape.width();
    width_ = static_cast<int>(std::ceil((shape.max_x() - shape.min_x() + 2 * shape.width()) * scale)) + 2 * margin;
    height_ = static_cast<int>(std::ceil((shape.max_z() - shape.min_z() + 2 * shape.width()) * scale)) + 2 * margin;
    ground_ = detailed ? palette::kGrass : palette::kMapBack;
    stripe_ = detailed ? kMowingStripe * scale : 0;
    auto painter = [&](Canvas& canvas) { paint(canvas, shape, detailed); };
    image_ = turnable_ ? target.paint_turnable_image(width_, height_, painter) : target.paint_image(width_, height_, painter);
}

void TrackLayer::paint(Canvas& canvas, const TrackShape& shape, bool detailed) const {
    canvas.clear(ground_);
    if (detailed) {
        draw_track_art(canvas, shape, [this](float x, float z) { return at(x, z); }, scale_, width_, height_);
        // The start line across the track, and the checkpoint ring over it.
        BikePlace start = shape.at(0);
        float ax = std::cos(start.heading), az = -std::sin(start.heading);
        float half = shape.width() / 2;
        Point line[] = {at(start.x + ax * half, start.z + az * half), at(start.x - ax * half, start.z - az * half)};
        canvas.band(line, std::max(3.0f, scale_ * 1.5f), palette::kStartLine, false);
        canvas.ring(at(start.x, start.z), half * scale_ * 1.15f, std::max(2.0f, scale_ * 0.5f), palette::kCheckpoint);
    } else {
        std::vector<Point> points;
        for (const TrackPoint& p : shape.points()) points.push_back(at(p.x, p.z));
        canvas.band(points, std::max(3.0f, shape.width() * scale_), palette::kTrackSurface, true);
    }
}

void TrackLayer::draw_view(Canvas& canvas, const LayerView& view, const Rect& area) const {
    // A camera lost (no number where the bike should be), or no picture: ground.
    const bool lost = !std::isfinite(view.cx) || !std::isfinite(view.cz) || !std::isfinite(view.turn) ||
                      !(view.scale > 0) || !std::isfinite(view.scale);
    if (!image_ || lost) {
        canvas.fill(area, ground_);
        return;
    }
    // Screen pixels a picture pixel: below 1 while the camera widens.
    const float zoom = view.scale / scale_;
    const Point c = at(view.cx, view.cz);
    if (view.turn != 0) {
        canvas.draw_image_turned(*image_, c, zoom, view.turn, area, ground_);
        return;
    }
    // The ground round what the picture covered, where the camera looks past its edge.
    const float top = static_cast<float>(area.y) + static_cast<float>(area.h) / 2 - c.y * zoom;
    for (const Rect& r : around(area, canvas.draw_image_about(*image_, c, zoom, area)))
        if (!r.empty()) ground_past_the_picture(canvas, top, zoom, r);
}

// The ground on, with its stripes, where the camera looks past the picture's edge; `top` is where the picture's top edge is.
void TrackLayer::ground_past_the_picture(Canvas& canvas, float top, float zoom, const Rect& area) const {
    canvas.fill(area, ground_);
    const float stripe = stripe_ * zoom;
    if (stripe < 1) return;
    // The first light stripe at or above the area's top, then every other one down to its bottom.
    const float first = top + std::floor((static_cast<float>(area.y) - top) / (2 * stripe)) * 2 * stripe;
    for (float y = first; y < static_cast<float>(area.y + area.h); y += 2 * stripe) {
        const int y0 = std::max(area.y, static_cast<int>(std::lround(y)));
        const int y1 = std::min(area.y + area.h, static_cast<int>(std::lround(y + stripe)));
        if (y1 > y0) canvas.fill({area.x, y0, area.w, y1 - y0}, kGrassLight);
    }
}

void TrackLayer::draw_whole(Canvas& canvas, int x, int y) const {
    if (!image_) return;
    canvas.draw_image(*image_, {0, 0, width_, height_}, {x, y, width_, height_});
}

}  // namespace window
