#pragma once
// What the painters draw with: rectangles, lines, bands, polygons, discs,
// rings, text they can measure, pictures painted once and copied, and clips,
// in the game's own types. A backend puts them somewhere: SDL's renderer in
// the window (sdl_canvas.h), a buffer of commands the web page replays on its
// <canvas> (recording_canvas.h). The painters never know which.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace window {

struct Point {
    float x = 0, y = 0;
};

// Pixels: the top left corner and the size.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Where two rectangles overlap; empty (0 x 0) when they do not.
Rect intersection(const Rect& a, const Rect& b);
inline bool overlaps(const Rect& a, const Rect& b) { return !intersection(a, b).empty(); }
// What of `outer` lies outside `inner` (within it, or empty: then all of `outer`):
// the bands above and below `inner` and either side of it, some of them empty.
std::array<Rect, 4> around(const Rect& outer, const Rect& inner);

struct Colour {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

enum class Face { Regular, Bold };
enum class Align { Left, Centre, Right };

// How much room a line of text takes, in pixels at `size` pixels.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual int width(std::string_view text, int size, Face face = Face::Regular) = 0;
    virtual int line_height(int size, Face face = Face::Regular) = 0;
};

// A picture painted once by a backend and copied into frames after.
class Image {
public:
    Image(int width, int height) : width_(width), height_(height) {}
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // Measures text as print draws it. Only a canvas made with text has it.
    virtual TextMetrics& text() = 0;

    virtual void clear(Colour c) = 0;
    // A see-through colour blends over what is there, at several times the
    // cost of an opaque one on a software renderer: keep those small.
    virtual void fill(const Rect& r, Colour c) = 0;
    void outline(const Rect& r, Colour c, int thickness = 1);
    virtual void line(Point a, Point b, Colour c) = 0;
    // A band `width` pixels wide along the points (closed: back to the first).
    virtual void band(std::span<const Point> points, float width, Colour c, bool closed) = 0;
    // A filled convex polygon.
    virtual void polygon(std::span<const Point> points, Colour c) = 0;
    virtual void disc(Point centre, float radius, Colour c) = 0;
    virtual void ring(Point centre, float radius, float width, Colour c) = 0;

    // One line of text; x is its left edge, centre or right edge as aligned.
    // Cut with "…" to fit `max_width` when that is given. Returns the width drawn.
    virtual int print(std::string_view s, int x, int y, int size, Colour c, Align align = Align::Left,
                      Face face = Face::Regular, int max_width = 0) = 0;

    // Drawing stays inside `r` until unclip.
    virtual void clip(const Rect& r) = 0;
    virtual void unclip() = 0;

    // A `width` x `height` opaque picture of shapes (no text), painted by `paint` on
    // a canvas of its own; null when the backend cannot make one that big.
    virtual std::unique_ptr<Image> paint_image(int width, int height, const std::function<void(Canvas&)>& paint) = 0;
    // Copies the part `from` of an image made by this canvas to `to`; a `to` of another size scales it.
    virtual void draw_image(const Image& image, const Rect& from, const Rect& to) = 0;

    // Copies the image scaled by `zoom` (pixels a pixel of the image), its point
    // `at` on the middle of `to`; what of `to` lies past the image is left as it
    // is. Returns the part of `to` drawn (empty: none).
    Rect draw_image_about(const Image& image, Point at, float zoom, const Rect& to);

    // As paint_image, for an image that may be drawn turned: a backend may keep its pixels too (as much memory again).
    virtual std::unique_ptr<Image> paint_turnable_image(int width, int height, const std::function<void(Canvas&)>& paint) {
        return paint_image(width, height, paint);
    }
    // Covers `to` with the image turned anticlockwise by `turn` radians and
    // scaled by `zoom` (pixels a pixel of the image), the image's point `at` on
    // the middle of `to`, and `past` where `to` reaches beyond the image. Here
    // (a backend that cannot turn an image) it is copied unturned.
    virtual void draw_image_turned(const Image& image, Point at, float zoom, float turn, const Rect& to, Colour past);
};

}  // namespace window
