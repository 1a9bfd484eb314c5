#pragma once
// What the window draws with: rectangles, lines, filled shapes and text on an
// SDL renderer. Shapes go through one reused vertex buffer, so drawing a frame
// allocates nothing once the buffer has grown to the frame's size.

#include <SDL.h>

#include <span>
#include <string_view>
#include <vector>

#include "app/window/text.h"

namespace window {

struct Point {
    float x = 0, y = 0;
};

enum class Align { Left, Centre, Right };

class Canvas {
public:
    // Without text (nullptr) a canvas draws shapes only: print must not be called.
    Canvas(SDL_Renderer* renderer, Text* text) : renderer_(renderer), text_(text) { vertices_.reserve(4096); }

    SDL_Renderer* renderer() const { return renderer_; }
    Text& text() { return *text_; }
    int width() const;
    int height() const;

    void clear(Colour c);
    // A see-through colour blends over what is there, at several times the
    // cost of an opaque one on a software renderer: keep those small.
    void fill(const SDL_Rect& r, Colour c);
    void outline(const SDL_Rect& r, Colour c, int thickness = 1);
    void line(Point a, Point b, Colour c);
    // A band `width` pixels wide along the points (closed: back to the first).
    void band(std::span<const Point> points, float width, Colour c, bool closed);
    // A filled convex polygon.
    void polygon(std::span<const Point> points, Colour c);
    void disc(Point centre, float radius, Colour c);
    void ring(Point centre, float radius, float width, Colour c);

    // One line of text; x is its left edge, centre or right edge as aligned.
    // Cut with "…" to fit `max_width` when that is given.
    int print(std::string_view s, int x, int y, int size, Colour c, Align align = Align::Left,
              Face face = Face::Regular, int max_width = 0);

private:
    void flush(Colour c);
    void triangle(Point a, Point b, Point c);

    SDL_Renderer* renderer_;
    Text* text_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace window
