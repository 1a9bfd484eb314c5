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
//   ImageTurned id at(x y) zoom turn to(x y w h) past
//              `to` covered with the image turned anticlockwise by `turn`
//              radians and scaled by `zoom`, its point `at` on the middle of
//              `to`, and colour `past` where `to` reaches beyond it

#include <cstdint>
#include <string>
#include <vector>

#include "app/window/canvas.h"

namespace window {

enum class Command : uint32_t {
    Clear = 1, Fill, Line, Band, Polygon, Disc, Ring, Text, Clip, Unclip, ImageBegin, ImageEnd, ImageDraw, ImageDrop,
    ImageTurned,
};

class RecordingCanvas final : public Canvas {
public:
    explicit RecordingCanvas(TextMetrics& metrics);

    // The drawing area in pixels.
    void resize(int width, int height);
    // Forgets the last frame's commands (not the images: they stay until dropped).
    void begin_frame();
    std::span<const uint32_t> words() const { return {words_.data(), used_}; }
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
    // The replaying side turns it (the heading-up view's ground).
    void draw_image_turned(const Image& image, Point at, float zoom, float turn, const Rect& to, Colour past) override;

    // An image made here is going: the replaying side may forget it.
    void drop_image(uint32_t id);

private:
    // A command's words are written straight into room made for all of them at once.
    uint32_t* room(size_t n) {
        if (used_ + n > words_.size()) grow(n);
        uint32_t* at = words_.data() + used_;
        used_ += n;
        return at;
    }
    void grow(size_t n);
    // A drawing command's code and colour; returns where its `operands` after the colour go.
    uint32_t* shape(Command command, Colour c, size_t operands);
    // Whether a shape reaching `reach` pixels round `points` shows on the canvas (or the picture being painted).
    bool shows(std::span<const Point> points, float reach) const;
    static uint32_t code(Command c) { return static_cast<uint32_t>(c); }
    static uint32_t word(float f);
    static uint32_t word(Colour c);
    // Each writes at `at` and returns what follows.
    static uint32_t* put(uint32_t* at, const Rect& r);
    static uint32_t* put(uint32_t* at, std::span<const Point> points);
    // The text's offset and length at `at`, the text into the texts.
    void put_text(uint32_t* at, std::string_view s);

    TextMetrics& metrics_;
    int width_ = 1, height_ = 1;
    uint32_t next_image_ = 1;
    // The frame's words are the first used_; the vector only grows, so a
    // command's room is made without filling it first.
    std::vector<uint32_t> words_;
    size_t used_ = 0;
    std::string texts_;
};

}  // namespace window
