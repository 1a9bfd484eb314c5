#pragma once
// A canvas that writes what is drawn as a compact list of commands, for
// another place to replay: the web page's script draws a frame's list on its
// <canvas> in one go (web/page.js). Every command is 32-bit words: its code,
// then its numbers (coordinates as floats, colours as 0xAABBGGRR, counts and
// ids as integers); texts go in a byte buffer of their own, as UTF-8, each
// command naming its offset and length. Text is measured by `metrics`, which
// must measure as the replaying side draws. The buffers keep their room from
// frame to frame, so a steady frame allocates nothing.
//
//   Clear      colour
//   Fill       colour x y w h
//   Line       colour ax ay bx by
//   Band       colour width closed n, then n points (x y)
//   Polygon    colour n, then n points
//   Disc       colour x y radius
//   Ring       colour x y radius width
//   Text       colour x y size bold offset length   (x, y: the line's top left)
//   Clip       x y w h
//   Unclip
//   ImageBegin id w h     what follows until ImageEnd paints image `id`
//   ImageEnd
//   ImageDraw  id from(x y w h) to(x y w h)
//   ImageDrop  id         the image is gone

#include <cstdint>
#include <string>
#include <vector>

#include "app/window/canvas.h"

namespace window {

enum class Command : uint32_t {
    Clear = 1, Fill, Line, Band, Polygon, Disc, Ring, Text, Clip, Unclip, ImageBegin, ImageEnd, ImageDraw, ImageDrop,
};

class RecordingCanvas final : public Canvas {
public:
    explicit RecordingCanvas(TextMetrics& metrics);

    // The drawing area in pixels.
    void resize(int width, int height);
    // Forgets the last frame's commands (not the images: they stay until dropped).
    void begin_frame();
    const std::vector<uint32_t>& words() const { return words_; }
    const std::string& texts() const { return texts_; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    TextMetrics& text() override { return metrics_; }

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

    // An image made here is going: the replaying side may forget it.
    void drop_image(uint32_t id);

private:
    void put(Command c) { words_.push_back(static_cast<uint32_t>(c)); }
    void put(uint32_t word) { words_.push_back(word); }
    void put(float f);
    void put(Colour c);
    void put(Point p);
    void put(const Rect& r);
    void put_text(std::string_view s);

    TextMetrics& metrics_;
    int width_ = 1, height_ = 1;
    uint32_t next_image_ = 1;
    std::vector<uint32_t> words_;
    std::string texts_;
};

}  // namespace window
