#pragma once
// Text is UTF-8 everywhere in the game. A character here is one code point: it
// starts at every byte that is not a continuation byte (10xxxxxx), so counting
// and cutting at those bytes never splits a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How many characters `text` holds.
size_t utf8_length(std::string_view text);
// The first `characters` characters of `text` (all of it when it is shorter).
std::string_view utf8_prefix(std::string_view text, size_t characters);
// Adds one character, as its UTF-8 bytes; a code point that is no character
// (a surrogate, past U+10FFFF) adds U+FFFD.
void utf8_append(std::string& text, char32_t c);
// Takes the last whole character off; nothing when empty.
void utf8_pop_back(std::string& text);
// The character starting at text[at]; `at` moves past it. A malformed byte
// reads as U+FFFD and moves one byte on.
char32_t utf8_next(std::string_view text, size_t& at);

}  // namespace engine
