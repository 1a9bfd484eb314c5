/*
 * Measures and cuts UTF-8 text by decoding it one character at a time and adding up column widths,
 * so that a cut falls between characters. fit walks from the front, while fit_end first notes
 * where each character starts, because decoding runs forwards. pad builds on fit and columns.
 */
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

std::string pad(std::string_view text, int width) {
    std::string s = fit(text, width);
    // A wide character that does not fit leaves a gap to fill: 日本 in 3 columns is cut to 日, which
    // takes 2, and gets one space.
    s.append(static_cast<size_t>(std::max(0, width - columns(s))), ' ');
    return s;
}

}  // namespace terminal
