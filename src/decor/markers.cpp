/*
 * Registers three components whose describe functions bind no fields.
 */
#include "decor/markers.h"

namespace decor {

THROTTLE_COMPONENT(uGUITools)
THROTTLE_COMPONENT(PEDestoryTimed)
THROTTLE_COMPONENT(ManagerController)

}  // namespace decor
