#pragma once
// Signals that ask the game to stop (SIGINT, SIGTERM, SIGHUP, and SIGPIPE
// once the console's replies have nowhere to go) stop it at its
// next chance instead of killing it, so that it saves and says so on the way
// out (session_end.h). SIGXFSZ is ignored: a file at the size limit set for
// the game (ulimit -f) is refused as a full disk is, not a reason to die.

namespace app {

// Once, at the start, before any front end starts its libraries (SDL keeps
// handlers already there).
void catch_stop_signals();

// The signal that asked the game to stop; 0 while none has.
int stop_signal();

// Waits until `fd` can be read or a stop signal comes; true when it can be read.
bool wait_readable(int fd);

}  // namespace app
