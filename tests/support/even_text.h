#pragma once
// Text measured as if every character were 0.6 of the size wide and a line
// 7/6 of it tall, as the window's sans serif nearly is: for drawing on a
// recording canvas in tests, where no font is at hand.

#include <string_view>

#include "app/window/canvas.h"

namespace testing_support {

struct EvenText final : window::TextMetrics {
    int width(std::string_view text, int size, window::Face) override {
        int characters = 0;
        for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return characters * size * 3 / 5;
    }
    int line_height(int size, window::Face) override { return size * 7 / 6; }
};

}  // namespace testing_support
