/*
 * Looks TERM up in terminfo and checks that its entry can position the cursor, giving back the
 * first reason that rules the terminal out.
 */
#include "app/terminal/terminal_check.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace terminal {

std::optional<std::string> unusable_terminal() {
    const char* term = std::getenv("TERM");
    if (!term || !*term) return std::string("TERM is not set, so the terminal's abilities are unknown");
    const std::string name = term;
    int error = 0;
    // With an error pointer given, setupterm returns a failure instead of printing a message and
    // ending the process.
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return "the terminal type \"" + name + "\" is unknown here";
    const char* move = tigetstr(const_cast<char*>("cup"));
    bool can_move = move != nullptr && move != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!can_move) return "this terminal (TERM=" + name + ") cannot move the cursor";
    return std::nullopt;
}

}  // namespace terminal
