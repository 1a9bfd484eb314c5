#pragma once
// Text is UTF-8 everywhere in the game. A character here is one code point: it
// starts at every byte that is not a continuation byte (10xxxxxx), so counting
// and cutting at those bytes never splits a character.

#include <cstddef>
#include <string_view>

namespace engine {

// How many characters `text` holds.
size_t utf8_length(std::string_view text);
// The first `characters` characters of `text` (all of it when it is shorter).
std::string_view utf8_prefix(std::string_view text, size_t characters);

}  // namespace engine
