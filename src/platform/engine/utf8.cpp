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
        if (seen == characters) return text.substr(0, i);
        ++seen;
    }
    return text;
}

}  // namespace engine
