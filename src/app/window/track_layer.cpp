#include "app/window/track_layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/window/palette.h"
#include "app/window/track_art.h"

namespace window {

TrackLayer::~TrackLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

Point TrackLayer::at(float x, float z) const {
    return {(x - min_x_) * scale_ + static_cast<float>(margin_), (max_z_ - z) * scale_ + static_cast<float>(margin_)};
}

void TrackLayer::update(SDL_Renderer* target, const TrackShape& shape, float scale, int margin, bool detailed) {
    if (texture_ && revision_ == shape.revision() && scale == scale_ && margin == margin_) return;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    scale_ = scale;
    margin_ = margin;
    revision_ = shape.revision();
    min_x_ = shape.min_x() - shape.width();
    max_z_ = shape.max_z() + shape.width();
    width_ = static_cast<int>(std::ceil((shape.max_x() - shape.min_x() + 2 * shape.width()) * scale)) + 2 * margin;
    height_ = static_cast<int>(std::ceil((shape.max_z() - shape.min_z() + 2 * shape.width()) * scale)) + 2 * margin;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_Renderer* painter = SDL_CreateSoftwareRenderer(surface);
    if (painter) {
        Canvas canvas(painter, nullptr);
        ground_ = detailed ? palette::kGrass : palette::kMapBack;
        canvas.clear(ground_);
        if (detailed) {
            draw_track_art(canvas, shape, [this](float x, float z) { return at(x, z); }, scale, width_, height_);
            // The start line across the track, and the checkpoint ring over it.
            BikePlace start = shape.at(0);
            float ax = std::cos(start.heading), az = -std::sin(start.heading);
            float half = shape.width() / 2;
            Point line[] = {at(start.x + ax * half, start.z + az * half), at(start.x - ax * half, start.z - az * half)};
            canvas.band(line, std::max(3.0f, scale * 1.5f), palette::kStartLine, false);
            canvas.ring(at(start.x, start.z), half * scale * 1.15f, std::max(2.0f, scale * 0.5f), palette::kCheckpoint);
        } else {
            std::vector<Point> points;
            for (const TrackPoint& p : shape.points()) points.push_back(at(p.x, p.z));
            canvas.band(points, std::max(3.0f, shape.width() * scale), palette::kTrackSurface, true);
        }
        SDL_RenderPresent(painter);
        SDL_DestroyRenderer(painter);
        texture_ = SDL_CreateTextureFromSurface(target, surface);
        // Opaque: copied, never blended.
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    SDL_FreeSurface(surface);
}

void TrackLayer::draw_centred(Canvas& canvas, float cx, float cz, const SDL_Rect& area) const {
    Point c = at(cx, cz);
    SDL_Rect src{static_cast<int>(std::lround(c.x)) - area.w / 2, static_cast<int>(std::lround(c.y)) - area.h / 2, area.w,
                 area.h};
    SDL_Rect whole{0, 0, width_, height_}, part;
    if (!texture_ || !SDL_IntersectRect(&src, &whole, &part)) {
        canvas.fill(area, ground_);
        return;
    }
    if (part.w != src.w || part.h != src.h) canvas.fill(area, ground_);
    SDL_Rect dst{area.x + part.x - src.x, area.y + part.y - src.y, part.w, part.h};
    SDL_RenderCopy(canvas.renderer(), texture_, &part, &dst);
}

void TrackLayer::draw_whole(Canvas& canvas, int x, int y) const {
    if (!texture_) return;
    SDL_Rect dst{x, y, width_, height_};
    SDL_RenderCopy(canvas.renderer(), texture_, nullptr, &dst);
}

}  // namespace window
