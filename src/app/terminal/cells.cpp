#include "app/terminal/cells.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/engine/utf8.h"

namespace terminal {
namespace {

int width_of(char32_t c) {
    int w = ::wcwidth(static_cast<wchar_t>(c));
    return w < 0 ? 1 : w;  // unprintable in this locale: the terminal shows one cell for it
}

}  // namespace

int columns(std::string_view text) {
    int n = 0;
    for (size_t at = 0; at < text.size();) n += width_of(engine::utf8_next(text, at));
    return n;
}

std::string fit(std::string_view text, int width) {
    int used = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t next = at;
        int w = width_of(engine::utf8_next(text, next));
        if (used + w > width) break;
        used += w;
        at = next;
    }
    return std::string(text.substr(0, at));
}

std::string fit_end(std::string_view text, int width) {
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size(); engine::utf8_next(text, at)) starts.push_back(at);
    int used = 0;
    size_t from = text.size();
    for (size_t k = starts.size(); k-- > 0;) {
        size_t at = starts[k];
        int w = width_of(engine::utf8_next(text, at));
        if (used + w > width) break;
        used += w;
        from = starts[k];
    }
    return std::string(text.substr(from));
}

std::vector<std::string> wrap(std::string_view text, int width) {
    std::vector<std::string> lines;
    std::string line;
    width = std::max(width, 1);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        std::string_view word = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        if (word.empty()) continue;
        if (!line.empty() && columns(line) + 1 + columns(word) <= width) {
            line += ' ';
            line += word;
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.assign(word);
        while (columns(line) > width) {
            std::string head = fit(line, width);
            if (head.empty()) break;  // a character wider than the line: it goes alone
            line.erase(0, head.size());
            lines.push_back(std::move(head));
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

namespace {

bool g_ascii_only = false;

// What a plain terminal shows for a character the drawing or the game's text
// uses: the first range that holds it.
struct StandIn {
    char32_t first, last;
    const char* ascii;
};
constexpr StandIn kStandIns[] = {
    {0x2800, 0x2800, " "},    // an empty braille cell
    {0x2801, 0x28FF, "."},    // the map's dots
    {0x2591, 0x2591, "."},    // light shade
    {0x2580, 0x259F, "#"},    // blocks and bars
    {0x2502, 0x2503, "|"},
    {0x2500, 0x2501, "-"},
    {0x2500, 0x257F, "+"},    // corners and crossings
    {0x00A0, 0x00A0, " "},    // no-break space
    {0x2000, 0x200A, " "},    // thin and other spaces
    {0x202F, 0x202F, " "},
    {0x00B7, 0x00B7, "-"},    // middle dot
    {0x2010, 0x2015, "-"},    // hyphens and dashes
    {0x2212, 0x2212, "-"},    // minus
    {0x2026, 0x2026, "..."},
    {0x2018, 0x2019, "'"},
    {0x201C, 0x201D, "\""},
    {0x2039, 0x2039, "<"},
    {0x203A, 0x203A, ">"},
    {0x00AB, 0x00AB, "<<"},
    {0x00BB, 0x00BB, ">>"},
    {0x2022, 0x2022, "*"},    // bullet
    {0x2190, 0x2190, "<-"},
    {0x2192, 0x2192, "->"},
    {0x2191, 0x2191, "^"},
    {0x2193, 0x2193, "v"},
    {0x25B2, 0x25B2, "^"},
    {0x25BA, 0x25BA, ">"},    // arrows
    {0x25B6, 0x25B6, ">"},
    {0x25C0, 0x25C0, "<"},
    {0x25C4, 0x25C4, "<"},
    {0x25BC, 0x25BC, "v"},
    {0x2713, 0x2714, "+"},    // a tick
    {0x2715, 0x2715, "x"},
    {0x00B0, 0x00B0, "o"},    // degree
};

// Latin-1's letters, U+00C0 to U+00FF, without their accents ("Zoë" as "Zoe").
constexpr std::string_view kLatinLetters = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";

std::string_view ascii_for(char32_t c) {
    for (const StandIn& s : kStandIns)
        if (c >= s.first && c <= s.last) return s.ascii;
    if (c >= 0xC0 && c <= 0xFF) return kLatinLetters.substr(c - 0xC0, 1);
    return "?";
}

}  // namespace

void set_ascii_only(bool on) { g_ascii_only = on; }
bool ascii_only() { return g_ascii_only; }

std::string for_terminal(std::string_view text) {
    if (!g_ascii_only) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t c = engine::utf8_next(text, at);
        if (c < 0x80) out += static_cast<char>(c);
        else out += ascii_for(c);
    }
    return out;
}

std::string pad(std::string_view text, int width) {
    std::string s = fit(text, width);
    // A wide character that does not fit leaves a gap to fill: 日本 in 3 columns is cut to 日, which
    // takes 2, and gets one space.
    s.append(static_cast<size_t>(std::max(0, width - columns(s))), ' ');
    return s;
}

}  // namespace terminal
