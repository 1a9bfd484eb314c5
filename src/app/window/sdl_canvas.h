#pragma once
// The window's canvas: SDL's renderer. Shapes go through one reused vertex
// buffer, so drawing a frame allocates nothing once the buffer has grown to
// the frame's size.

#include <SDL.h>

#include <vector>

#include "app/window/canvas.h"
#include "app/window/text.h"

namespace window {

class SdlCanvas final : public Canvas {
public:
    // Without text (nullptr) a canvas draws shapes only: print must not be called.
    SdlCanvas(SDL_Renderer* renderer, Text* text) : renderer_(renderer), text_(text) { vertices_.reserve(4096); }
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int width() const override;
    int height() const override;
    TextMetrics& text() override { return *text_; }

    void clear(Colour c) override;
    void fill(const Rect& r, Colour c) override;
    void line(Point a, Point b, Colour c) override;
    void band(std::span<const Point> points, float width, Colour c, bool closed) override;
    void polygon(std::span<const Point> points, Colour c) override;
    void disc(Point centre, float radius, Colour c) override;
    void ring(Point centre, float radius, float width, Colour c) override;
    int print(std::string_view s, int x, int y, int size, Colour c, Align align = Align::Left, Face face = Face::Regular,
              int max_width = 0) override;
    void clip(const Rect& r) override;
    void unclip() override;
    std::unique_ptr<Image> paint_image(int width, int height, const std::function<void(Canvas&)>& paint) override;
    void draw_image(const Image& image, const Rect& from, const Rect& to) override;
    std::unique_ptr<Image> paint_turnable_image(int width, int height, const std::function<void(Canvas&)>& paint) override;
    // Turned on the processor from the image's own pixels into a picture the size of `to`, then copied.
    void draw_image_turned(const Image& image, Point at, float zoom, float turn, const Rect& to, Colour past) override;

private:
    void flush(Colour c);
    std::unique_ptr<Image> painted(int width, int height, const std::function<void(Canvas&)>& paint, bool keep_pixels);
    void triangle(Point a, Point b, Point c);

    SDL_Renderer* renderer_;
    Text* text_;
    std::vector<SDL_Vertex> vertices_;
    SDL_Texture* turned_ = nullptr;  // the last turned image, written anew each time
    int turned_w_ = 0, turned_h_ = 0;
};

}  // namespace window
