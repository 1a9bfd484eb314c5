#include "app/window/track_layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/window/palette.h"
#include "app/window/track_art.h"

namespace window {

Point TrackLayer::at(float x, float z) const {
    return {(x - min_x_) * scale_ + static_cast<float>(margin_), (max_z_ - z) * scale_ + static_cast<float>(margin_)};
}

void TrackLayer::update(Canvas& target, const TrackShape& shape, float scale, int margin, bool detailed) {
    if (image_ && revision_ == shape.revision() && scale == scale_ && margin == margin_) return;
    image_.reset();
    scale_ = scale;
    margin_ = margin;
    revision_ = shape.revision();
    min_x_ = shape.min_x() - shape.width();
    max_z_ = shape.max_z() + shape.width();
    width_ = static_cast<int>(std::ceil((shape.max_x() - shape.min_x() + 2 * shape.width()) * scale)) + 2 * margin;
    height_ = static_cast<int>(std::ceil((shape.max_z() - shape.min_z() + 2 * shape.width()) * scale)) + 2 * margin;
    ground_ = detailed ? palette::kGrass : palette::kMapBack;
    image_ = target.paint_image(width_, height_, [&](Canvas& canvas) { paint(canvas, shape, detailed); });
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

void TrackLayer::draw_centred(Canvas& canvas, float cx, float cz, const Rect& area) const {
    Point c = at(cx, cz);
    Rect src{static_cast<int>(std::lround(c.x)) - area.w / 2, static_cast<int>(std::lround(c.y)) - area.h / 2, area.w,
             area.h};
    Rect part = intersection(src, {0, 0, width_, height_});
    if (!image_ || part.empty()) {
        canvas.fill(area, ground_);
        return;
    }
    if (part.w != src.w || part.h != src.h) canvas.fill(area, ground_);
    Rect dst{area.x + part.x - src.x, area.y + part.y - src.y, part.w, part.h};
    canvas.draw_image(*image_, part, dst);
}

void TrackLayer::draw_whole(Canvas& canvas, int x, int y) const {
    if (!image_) return;
    canvas.draw_image(*image_, {0, 0, width_, height_}, {x, y, width_, height_});
}

}  // namespace window
