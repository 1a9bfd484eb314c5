#pragma once
// A canvas that draws nothing, for tests that watch only what is printed:
// they override print (and say how text measures).

#include "app/window/canvas.h"

namespace testing_support {

class BlankCanvas : public window::Canvas {
public:
    void clear(window::Colour) override {}
    void fill(const window::Rect&, window::Colour) override {}
    void line(window::Point, window::Point, window::Colour) override {}
    void band(std::span<const window::Point>, float, window::Colour, bool) override {}
    void polygon(std::span<const window::Point>, window::Colour) override {}
    void disc(window::Point, float, window::Colour) override {}
    void ring(window::Point, float, float, window::Colour) override {}
    void clip(const window::Rect&) override {}
    void unclip() override {}
    std::unique_ptr<window::Image> paint_image(int, int, const std::function<void(Canvas&)>&) override { return nullptr; }
    void draw_image(const window::Image&, const window::Rect&, const window::Rect&) override {}
};

}  // namespace testing_support
