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

// What a plain terminal shows for a character the drawing uses.
char ascii_for(char32_t c) {
    if (c == 0x2800) return ' ';                  // an empty braille cell
    if (c > 0x2800 && c <= 0x28FF) return '.';    // the map's dots
    if (c == 0x2591) return '.';                  // light shade
    if (c >= 0x2580 && c <= 0x259F) return '#';   // blocks and bars
    if (c == 0x2502 || c == 0x2503) return '|';
    if (c == 0x2500 || c == 0x2501) return '-';
    if (c >= 0x2500 && c <= 0x257F) return '+';   // corners and crossings
    if (c == 0x00B7 || c == 0x2014 || c == 0x2013 || c == 0x2212) return '-';  // middle dot, dashes, minus
    if (c == 0x2715 || c == 0x00D7) return 'x';
    if (c == 0x2713) return '+';                  // a tick
    if (c == 0x25BA || c == 0x25B6) return '>';   // an arrow
    return '?';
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
        out += c < 0x80 ? static_cast<char>(c) : ascii_for(c);
    }
    return out;
}

std::string pad(std::string_view text, int width) {
    std::string s = fit(text, width);
    s.append(static_cast<size_t>(std::max(0, width - columns(s))), ' ');
    return s;
}

}  // namespace terminal
