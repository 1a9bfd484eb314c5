/*
 * Gives each class marked THROTTLE_CLASS in the header its matching THROTTLE_COMPONENT line.
 */
#include "platform/racekit/race_hooks.h"

namespace racekit {

THROTTLE_COMPONENT(RacePreferencesLoader)
THROTTLE_COMPONENT(RaceHooks)

}  // namespace racekit
