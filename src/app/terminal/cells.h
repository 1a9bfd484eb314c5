#pragma once
// Text in terminal cells: a character of a wide script (日本) takes two columns,
// a combining accent none. The game's text is UTF-8; these never cut a character.
// Widths follow the C library's wcwidth for the current locale (start_screen
// sets a UTF-8 one).

#include <string>
#include <string_view>
#include <vector>

namespace terminal {

int columns(std::string_view text);
// The longest start of `text` that fits in `width` columns.
std::string fit(std::string_view text, int width);
// The longest end of `text` that fits in `width` columns (a long field's text
// scrolls so that the end, where the player types, shows).
std::string fit_end(std::string_view text, int width);
// `text` cut or padded with spaces to exactly `width` columns.
std::string pad(std::string_view text, int width);
// `text` in lines of at most `width` columns, broken between words (a word
// longer than a line is broken where it must be); nothing of it is left out.
std::vector<std::string> wrap(std::string_view text, int width);

// A plain terminal (a vt100, or a locale without UTF-8) is sent ASCII only:
// the drawing's own glyphs (braille map, bars, blocks, lines), the text's
// typographic marks (minus, dashes, ellipsis, arrows, a tick) and accented
// Latin letters have ASCII stand-ins, and any other character shows as one '?'.
void set_ascii_only(bool on);
bool ascii_only();
// `text` as this terminal is sent it.
std::string for_terminal(std::string_view text);

}  // namespace terminal
