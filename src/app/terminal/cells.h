#pragma once
// Text in terminal cells: a character of a wide script (日本) takes two columns,
// a combining accent none. The game's text is UTF-8; these never cut a character.
// Widths follow the C library's wcwidth for the current locale (start_screen
// sets a UTF-8 one).

#include <string>
#include <string_view>

namespace terminal {

int columns(std::string_view text);
// The longest start of `text` that fits in `width` columns.
std::string fit(std::string_view text, int width);
// The longest end of `text` that fits in `width` columns (a long field's text
// scrolls so that the end, where the player types, shows).
std::string fit_end(std::string_view text, int width);
// `text` cut or padded with spaces to exactly `width` columns.
std::string pad(std::string_view text, int width);

}  // namespace terminal
