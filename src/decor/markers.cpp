/*
 * Registers three components without fields or behaviour.
 */
#include "decor/markers.h"

THROTTLE_COMPONENT(uGUITools)
THROTTLE_COMPONENT(PEDestoryTimed)
THROTTLE_COMPONENT(ManagerController)
