#pragma once
// The program's command line: which front end plays and the game's options.
//
//   throttle [OPTIONS]                    plays in this terminal
//   throttle console [OPTIONS]            the automation interface
//   throttle window [--console] [OPTIONS] plays in a desktop window
//   throttle ghost export TRACK FILE / ghost import FILE   ghost files (app/ghost_files.h)
//
// Each way of playing takes --time-trial TRACK: it starts in that track's time trial.

#include <optional>
#include <ostream>

#include "app/game.h"
#include "app/ghost_files.h"

namespace app {

enum class FrontEnd { Terminal, Console, Window, GhostFile };

struct CommandLine {
    FrontEnd front_end = FrontEnd::Terminal;
    GameOptions game;
    bool window_console = false;  // throttle window --console: also read console commands
    GhostFileCommand ghost;       // throttle ghost …
    // Set when the program ends now: 0 after --help (printed on `out`),
    // 2 when an option was refused (the message on `err`).
    std::optional<int> exit_now;
};

CommandLine parse_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
