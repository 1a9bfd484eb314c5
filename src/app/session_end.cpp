/*
 * Shuts the game down before it reads the stop signal and the save summary, so the last line tells
 * how the final save went.
 */
#include "app/session_end.h"

#include <cstdio>

#include "app/stop_signals.h"

namespace app {
namespace {

void say_last(const store::PreferenceStore& store, const std::string& cause) {
    const std::string summary = store.save_summary();
    std::fprintf(stderr, "throttle: %s%s\n", cause.empty() ? "" : (cause + "; ").c_str(), summary.c_str());
    std::fflush(stderr);
}

}  // namespace

int end_session(Game& game, int status) {
    game.shutdown();
    const int sig = stop_signal();
    say_last(game.store(), sig ? "stopped by signal " + std::to_string(sig) : "");
    // A signal outranks the status passed in: signal 15 gives 143.
    return sig ? 128 + sig : status;
}

void save_and_say(store::PreferenceStore& store, const std::string& cause) {
    store.commit_last();
    say_last(store, cause);
}

}  // namespace app
