/*
 * Counts, cuts, builds and reads UTF-8 text one code point at a time. Counting, cutting and
 * popping only ask whether a byte is a continuation byte, so they accept malformed text as it is;
 * utf8_next also checks the lead and the bytes that follow it.
 */
#include "platform/engine/utf8.h"

namespace engine {

namespace {
bool starts_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }
}  // namespace

size_t utf8_length(std::string_view text) {
    size_t n = 0;
    for (char byte : text) n += starts_character(byte);
    return n;
}

std::string_view utf8_prefix(std::string_view text, size_t characters) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!starts_character(text[i])) continue;
        // This byte starts the first unwanted character, so the cut leaves the last wanted one all
        // its continuation bytes.
        if (seen == characters) return text.substr(0, i);
        ++seen;
    }
    return text;
}

void utf8_append(std::string& text, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    auto put = [&](unsigned v) { text.push_back(static_cast<char>(v)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

void utf8_pop_back(std::string& text) {
    while (!text.empty()) {
        bool first = starts_character(text.back());
        text.pop_back();
        if (first) return;
    }
}

// `at` must be below text.size(): the lead byte is read before any length check.
char32_t utf8_next(std::string_view text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The lead's high bits tell how many bytes follow: 0xE2 >> 4 is 0xE, so 2. A stray
    // continuation byte such as 0x80 fits no pattern and gives -1.
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) >= text.size()) {
        ++at;
        return 0xFFFD;
    }
    // Keeps the lead's payload bits: with extra 2 the mask is 0x0F, so 0xE2 leaves 2.
    char32_t c = lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(at + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(at + static_cast<size_t>(k)) & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    return c;
}

}  // namespace engine
