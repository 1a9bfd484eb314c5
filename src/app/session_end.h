#pragma once
// How every session ends, in the console and in each front end alike: the
// last save (PreferenceStore::commit_last), then one last line on standard
// error saying what stopped the game, if not the player, and whether the
// progress is on disk:
//
//   throttle: progress saved
//   throttle: stopped by signal 15; 2 changes could not be saved: the disk is full

#include <string>

#include "app/game.h"

namespace app {

// Ends the game; returns the exit status: `status`, or 128 + the signal that stopped it.
int end_session(Game& game, int status);

// The last save and the last line, for an ending no session sees through
// (the display gone, and the process with it); `cause` leads the line.
void save_and_say(store::PreferenceStore& store, const std::string& cause);

}  // namespace app
