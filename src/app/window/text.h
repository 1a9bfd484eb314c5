#pragma once
// Text in the window: the game's faces (a sans serif, its bold, and a fallback
// for the scripts it lacks, so "Zoë 日本" draws whole) and a glyph cache. Text
// is drawn glyph by glyph from cached textures, so a frame of changing numbers
// (the race clock) renders nothing new once its digits are cached.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/window/canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace window {

// Where the fonts are, first found wins; empty when none is installed.
std::string find_font(Face face);
std::string find_fallback_font();

class Text final : public TextMetrics {
public:
    // Throws std::runtime_error when no font can be opened.
    explicit Text(SDL_Renderer* renderer);
    ~Text() override;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    // Width in pixels of one line of text at `size` pixels.
    int width(std::string_view text, int size, Face face = Face::Regular) override;
    // Draws one line with its top left at x, y; returns the width drawn. Text
    // wider than `max_width` (when above 0) is cut and ends in "…".
    int draw(std::string_view text, int x, int y, int size, Colour colour, Face face = Face::Regular, int max_width = 0);
    // Line height at that size.
    int line_height(int size, Face face = Face::Regular) override;

    // Drops every cached glyph (the window's textures went, or sizes changed wholesale).
    void clear();
    size_t cached_glyphs() const { return glyphs_.size(); }

private:
    struct Glyph {
        SDL_Texture* texture = nullptr;  // null for blanks
        int w = 0, h = 0, advance = 0;
    };
    struct Fonts {
        TTF_Font* main = nullptr;
        TTF_Font* fallback = nullptr;
    };
    Fonts& fonts(int size, Face face);
    const Glyph& glyph(char32_t c, int size, Face face);

    SDL_Renderer* renderer_;
    std::string paths_[2];
    std::string fallback_path_;
    std::unordered_map<uint32_t, Fonts> fonts_;    // by size and face
    std::unordered_map<uint64_t, Glyph> glyphs_;   // by code point, size and face
};

}  // namespace window
