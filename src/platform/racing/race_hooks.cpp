/*
 * Applies THROTTLE_COMPONENT to the two base classes a game derives from.
 */
#include "platform/racing/race_hooks.h"

namespace racing {

THROTTLE_COMPONENT(RacePreferencesLoader)
THROTTLE_COMPONENT(RaceHooks)

}  // namespace racing
