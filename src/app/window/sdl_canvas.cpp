/*
 * Draws shapes, text and stored pictures through an SDL renderer. Bands, polygons, discs and rings
 * are cut into triangles that gather in one shared vertex buffer; each shape ends by flushing it
 * in a single colour, so the buffer is empty again before the next shape starts. Pictures are
 * painted by a second canvas on a software renderer, then turned into textures of the window's
 * renderer. Those that may be drawn turned also keep their surface, from which each turned view is
 * computed into one reusable streaming texture.
 */
#include "app/window/sdl_canvas.h"

#include <algorithm>
#include <cmath>

#include "app/window/turned_copy.h"

namespace window {
namespace {

constexpr float kPi = 3.14159265f;

// The unit normal of a to b (to its left on screen), or none for a zero length.
Point normal(Point a, Point b) {
    Point d{b.x - a.x, b.y - a.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Guards the division below; callers recognise a zero-length piece by the exact {0, 0}
    // returned here.
    if (len < 1e-6f) return {0, 0};
    return {-d.y / len, d.x / len};
}

SDL_Rect to_sdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// A picture on the window's renderer.
class SdlImage final : public Image {
public:
    // Takes ownership of both the texture and the surface; the surface may be null.
    SdlImage(int width, int height, SDL_Texture* texture, SDL_Surface* pixels)
        : Image(width, height), texture_(texture), pixels_(pixels) {}
    // The texture belongs to a renderer, so an image has to be destroyed before that renderer is.
    ~SdlImage() override {
        SDL_DestroyTexture(texture_);
        if (pixels_) SDL_FreeSurface(pixels_);
    }
    SDL_Texture* texture() const { return texture_; }
    // Its pixels on the processor, kept when it may be drawn turned; null otherwise.
    const SDL_Surface* pixels() const { return pixels_; }

private:
    SDL_Texture* texture_;
    SDL_Surface* pixels_;
};

}  // namespace

// Asked of SDL on every call rather than stored, so a resized output is picked up at once.
int SdlCanvas::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlCanvas::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Covers the whole target, even while a clip is set.
void SdlCanvas::clear(Colour c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::fill(const Rect& r, Colour c) {
    // The blend mode is renderer state left over from the previous call, so each shape sets it
    // anew. Opaque colours skip blending.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_Rect s = to_sdl(r);
    SDL_RenderFillRect(renderer_, &s);
}

void SdlCanvas::line(Point a, Point b, Colour c) {
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
}

void SdlCanvas::triangle(Point a, Point b, Point c) {
    // The white is only a placeholder: flush overwrites the colour of every gathered vertex.
    for (Point p : {a, b, c}) vertices_.push_back(SDL_Vertex{{p.x, p.y}, {255, 255, 255, 255}, {0, 0}});
}

void SdlCanvas::flush(Colour c) {
    if (vertices_.empty()) return;
    for (auto& v : vertices_) v.color = SDL_Color{c.r, c.g, c.b, c.a};
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    // Keeps the capacity, so later shapes reuse the memory.
    vertices_.clear();
}

void SdlCanvas::band(std::span<const Point> p, float width, Colour c, bool closed) {
    size_t n = p.size();
    // Also keeps n - 1 below from wrapping round for an empty span.
    if (n < 2) return;
    float half = width / 2;
    // Pieces wholly off the canvas are left out before the renderer sees them.
    float w = static_cast<float>(this->width()), h = static_cast<float>(height());
    // True only if both ends lie beyond the same edge by more than half the width. A piece with
    // its ends past different edges may still cross the canvas and is kept.
    auto off = [&](Point a, Point b) {
        return (a.x < -half && b.x < -half) || (a.y < -half && b.y < -half) || (a.x > w + half && b.x > w + half) ||
               (a.y > h + half && b.y > h + half);
    };
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        // The modulo matters for a closed band alone, where the last piece runs from the final
        // point back to the first.
        Point a = p[i], b = p[(i + 1) % n];
        if (off(a, b)) continue;
        Point nm = normal(a, b);
        // Repeated points give no direction to widen along, so they add nothing.
        if (nm.x == 0 && nm.y == 0) continue;
        // Each piece reaches a pixel past its ends, so the pieces of a gentle bend overlap
        // instead of leaving a crack on the outside.
        Point d{nm.y, -nm.x};
        // d is the unit direction from a to b, recovered by turning the normal back. For a (0,0),
        // b (10,0) and width 4, nm is (0,1) and d is (1,0), giving a rectangle from x -1 to 11 and
        // y -2 to 2.
        a = {a.x - d.x, a.y - d.y};
        b = {b.x + d.x, b.y + d.y};
        Point o{nm.x * half, nm.y * half};
        Point a1{a.x + o.x, a.y + o.y}, a2{a.x - o.x, a.y - o.y}, b1{b.x + o.x, b.y + o.y}, b2{b.x - o.x, b.y - o.y};
        triangle(a1, a2, b1);
        triangle(b1, a2, b2);
    }
    flush(c);
}

void SdlCanvas::polygon(std::span<const Point> p, Colour c) {
    // A fan from the first point, n - 2 triangles for n points, which fills convex outlines
    // correctly. Fewer than three points draw nothing; i + 1 < size avoids the unsigned wrap that
    // size - 1 would have on an empty span.
    for (size_t i = 1; i + 1 < p.size(); ++i) triangle(p[0], p[i], p[i + 1]);
    flush(c);
}

void SdlCanvas::disc(Point m, float radius, Colour c) {
    // About one side per pixel of radius: radius 3 gets 8 sides, 20 gets 20, and 100 stops at 48.
    int sides = std::clamp(static_cast<int>(radius), 8, 48);
    for (int k = 0; k < sides; ++k) {
        float a0 = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
        float a1 = 2 * kPi * static_cast<float>(k + 1) / static_cast<float>(sides);
        triangle(m, {m.x + radius * std::cos(a0), m.y + radius * std::sin(a0)},
                 {m.x + radius * std::cos(a1), m.y + radius * std::sin(a1)});
    }
    flush(c);
}

void SdlCanvas::ring(Point m, float radius, float width, Colour c) {
    int sides = std::clamp(static_cast<int>(radius), 12, 64);
    // The radius is the outer edge and the width grows inwards: radius 20 and width 3 leave a hole
    // of radius 17. A width beyond the radius gives a full disc.
    float inner = std::max(0.0f, radius - width);
    for (int k = 0; k < sides; ++k) {
        float a0 = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
        float a1 = 2 * kPi * static_cast<float>(k + 1) / static_cast<float>(sides);
        Point o0{m.x + radius * std::cos(a0), m.y + radius * std::sin(a0)};
        Point o1{m.x + radius * std::cos(a1), m.y + radius * std::sin(a1)};
        Point i0{m.x + inner * std::cos(a0), m.y + inner * std::sin(a0)};
        Point i1{m.x + inner * std::cos(a1), m.y + inner * std::sin(a1)};
        triangle(o0, i0, o1);
        triangle(o1, i0, i1);
    }
    flush(c);
}

int SdlCanvas::print(std::string_view s, int x, int y, int size, Colour c, Align align, Face face, int max_width) {
    int w = text_->width(s, size, face);
    // Aligns by the width the text may take up, not its full length: 120 wide, limited to 80 and
    // centred on x 200, it starts at 160. A limit of 0 means none.
    if (max_width > 0) w = std::min(w, max_width);
    if (align == Align::Centre) x -= w / 2;
    else if (align == Align::Right) x -= w;
    return text_->draw(s, x, y, size, c, face, max_width);
}

// Replaces the previous clip; clips don't nest, and unclip removes the limit altogether.
void SdlCanvas::clip(const Rect& r) {
    SDL_Rect s = to_sdl(r);
    SDL_RenderSetClipRect(renderer_, &s);
}

void SdlCanvas::unclip() { SDL_RenderSetClipRect(renderer_, nullptr); }

SdlCanvas::~SdlCanvas() {
    if (turned_) SDL_DestroyTexture(turned_);
}

std::unique_ptr<Image> SdlCanvas::paint_image(int width, int height, const std::function<void(Canvas&)>& paint) {
    return painted(width, height, paint, false);
}

std::unique_ptr<Image> SdlCanvas::paint_turnable_image(int width, int height, const std::function<void(Canvas&)>& paint) {
    return painted(width, height, paint, true);
}

// Returns null if the surface, the software renderer or the texture can't be made.
std::unique_ptr<Image> SdlCanvas::painted(int width, int height, const std::function<void(Canvas&)>& paint, bool keep_pixels) {
    // Painted on the processor into a surface of its own, then handed to the window's renderer whole.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    std::unique_ptr<Image> image;
    if (SDL_Renderer* painter = SDL_CreateSoftwareRenderer(surface)) {
        SdlCanvas canvas(painter, nullptr);
        paint(canvas);
        // Drawing commands may still be queued; this carries them out, so the surface is complete
        // before it is copied into a texture.
        SDL_RenderPresent(painter);
        SDL_DestroyRenderer(painter);
        if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface)) {
            // Opaque: copied, never blended.
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            image = std::make_unique<SdlImage>(width, height, texture, keep_pixels ? surface : nullptr);
            // The image owns the surface now; clearing the pointer keeps it from being freed
            // below.
            if (keep_pixels) surface = nullptr;
        }
    }
    if (surface) SDL_FreeSurface(surface);
    return image;
}

void SdlCanvas::draw_image(const Image& image, const Rect& from, const Rect& to) {
    SDL_Rect src = to_sdl(from), dst = to_sdl(to);
    // The cast is unchecked: the image must come from an SdlCanvas, and its texture from this same
    // renderer.
    SDL_RenderCopy(renderer_, static_cast<const SdlImage&>(image).texture(), &src, &dst);
}

void SdlCanvas::draw_image_turned(const Image& image, Point at, float zoom, float turn, const Rect& to, Colour past) {
    const SDL_Surface* pixels = static_cast<const SdlImage&>(image).pixels();
    // Images without kept pixels take the base class's way of drawing.
    if (!pixels || to.empty()) {
        Canvas::draw_image_turned(image, at, zoom, turn, to, past);
        return;
    }
    // The texture is remade only when the target size changes, or after an earlier creation
    // failed.
    if (!turned_ || turned_w_ != to.w || turned_h_ != to.h) {
        if (turned_) SDL_DestroyTexture(turned_);
        turned_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, to.w, to.h);
        turned_w_ = to.w;
        turned_h_ = to.h;
        if (turned_) SDL_SetTextureBlendMode(turned_, SDL_BLENDMODE_NONE);
    }
    void* out = nullptr;
    int pitch = 0;
    if (!turned_ || SDL_LockTexture(turned_, nullptr, &out, &pitch) != 0) {
        Canvas::draw_image_turned(image, at, zoom, turn, to, past);
        return;
    }
    // Pitches are in bytes and may include padding, so they are divided by 4 to count 32-bit
    // pixels. Surface and texture share the ARGB8888 format, so the colour mapped for one suits
    // the other.
    copy_turned({static_cast<const uint32_t*>(pixels->pixels), pixels->w, pixels->h, pixels->pitch / 4}, at, zoom, turn,
                {static_cast<uint32_t*>(out), to.w, to.h, pitch / 4}, SDL_MapRGBA(pixels->format, past.r, past.g, past.b, 255));
    // Unlocking hands the written pixels to the renderer, so it has to come before the copy.
    SDL_UnlockTexture(turned_);
    SDL_Rect dst = to_sdl(to);
    SDL_RenderCopy(renderer_, turned_, nullptr, &dst);
}

}  // namespace window
