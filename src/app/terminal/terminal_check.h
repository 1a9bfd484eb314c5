#pragma once
// Whether this terminal can show the game at all: the game draws by moving
// the cursor, which a dumb terminal (TERM=dumb, an editor's shell buffer) cannot.

#include <optional>
#include <string>

namespace terminal {

// Why the game cannot be drawn here, in plain words; nothing when it can.
std::optional<std::string> unusable_terminal();

}  // namespace terminal
