/*
 * Draws UTF-8 text with SDL_ttf, one cached texture per character, size and face. Fonts are opened
 * the first time a size and face are asked for, and glyphs are rendered in white on first use,
 * then tinted at each draw. Measuring and drawing add up the same advances, so a measured width
 * matches what is drawn uncut. Clearing drops the textures but keeps the fonts open, and later
 * calls render the glyphs again.
 */
#include "app/window/text.h"

#include <SDL_ttf.h>

#include <stdexcept>
#include <sys/stat.h>

#include "platform/engine/utf8.h"

namespace window {
namespace {

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string first_existing(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        if (exists(p)) return p;
    return {};
}

// Packs the code point from bit 32 up, the size from bit 1 and bold in bit 0: 'A' (65) at size 16
// in bold is 65 << 32 | 33. The size must not be negative, or its sign bits would run into the
// code point.
uint64_t glyph_key(char32_t c, int size, Face face) {
    return (static_cast<uint64_t>(c) << 32) | (static_cast<uint64_t>(size) << 1) | (face == Face::Bold ? 1u : 0u);
}

}  // namespace

std::string find_font(Face face) {
    if (face == Face::Bold)
        return first_existing({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                               "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"});
    return first_existing({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"});
}

std::string find_fallback_font() {
    return first_existing({"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                           "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf"});
}

Text::Text(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    paths_[0] = find_font(Face::Regular);
    paths_[1] = find_font(Face::Bold);
    if (paths_[0].empty())
        throw std::runtime_error("no font to draw text with: install Debian's fonts-dejavu-core");
    // Only the regular face is required: bold falls back to it, and the fallback font may be
    // missing altogether.
    if (paths_[1].empty()) paths_[1] = paths_[0];
    fallback_path_ = find_fallback_font();
    glyphs_.reserve(1024);
}

Text::~Text() {
    // The textures belong to the renderer, so it must still exist when this runs.
    clear();
    for (auto& [key, f] : fonts_) {
        if (f.main) TTF_CloseFont(f.main);
        if (f.fallback) TTF_CloseFont(f.fallback);
    }
}

void Text::clear() {
    for (auto& [key, g] : glyphs_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    glyphs_.clear();
}

Text::Fonts& Text::fonts(int size, Face face) {
    uint32_t key = static_cast<uint32_t>(size) << 1 | (face == Face::Bold ? 1u : 0u);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    Fonts f;
    f.main = TTF_OpenFont(paths_[face == Face::Bold ? 1 : 0].c_str(), size);
    // Throwing before the emplace leaves no half-open entry in the cache. A fallback font that
    // fails to open just stays null.
    if (!f.main) throw std::runtime_error(std::string("cannot open the font: ") + TTF_GetError());
    if (!fallback_path_.empty()) f.fallback = TTF_OpenFont(fallback_path_.c_str(), size);
    return fonts_.emplace(key, f).first->second;
}

const Text::Glyph& Text::glyph(char32_t c, int size, Face face) {
    uint64_t key = glyph_key(c, size, face);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Fonts& f = fonts(size, face);
    TTF_Font* font = f.main;
    // The fallback is used only when it has the character; otherwise the main font draws its own
    // missing-glyph shape.
    if (!TTF_GlyphIsProvided32(font, c) && f.fallback && TTF_GlyphIsProvided32(f.fallback, c)) font = f.fallback;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    // Without metrics, half the size stands in for the advance, so the pen still moves on.
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &g.advance) != 0) g.advance = size / 2;
    // White lets the colour modulation in draw give the exact colour asked for. A glyph that fails
    // to render is cached too, without a texture, and takes up space only.
    if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255})) {
        g.w = s->w;
        g.h = s->h;
        g.texture = SDL_CreateTextureFromSurface(renderer_, s);
        if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
    }
    return glyphs_.emplace(key, g).first->second;
}

int Text::width(std::string_view text, int size, Face face) {
    int w = 0;
    for (size_t at = 0; at < text.size();) w += glyph(engine::utf8_next(text, at), size, face).advance;
    return w;
}

int Text::line_height(int size, Face face) { return TTF_FontHeight(fonts(size, face).main); }

int Text::draw(std::string_view text, int x, int y, int size, Colour colour, Face face, int max_width) {
    // A max_width of 0 or less means no limit. When cutting, room is kept for the ellipsis: with
    // 100 allowed and an ellipsis of 12, the limit is 88, so at 80 a glyph of 10 is left out and
    // the ellipsis ends at 92.
    bool cut = max_width > 0 && width(text, size, face) > max_width;
    int limit = cut ? max_width - glyph(U'\u2026', size, face).advance : 0;
    int pen = x;
    auto put = [&](const Glyph& g) {
        if (g.texture) {
            SDL_SetTextureColorMod(g.texture, colour.r, colour.g, colour.b);
            SDL_SetTextureAlphaMod(g.texture, colour.a);
            SDL_Rect dst{pen, y, g.w, g.h};
            SDL_RenderCopy(renderer_, g.texture, nullptr, &dst);
        }
        pen += g.advance;
    };
    for (size_t at = 0; at < text.size();) {
        const Glyph& g = glyph(engine::utf8_next(text, at), size, face);
        if (cut && pen + g.advance - x > limit) break;
        put(g);
    }
    if (cut) put(glyph(U'\u2026', size, face));
    return pen - x;
}

}  // namespace window
