#pragma once
// Components the scenes carry from their authoring tools; they do nothing in the game.

#include "platform/engine/component.h"

namespace decor {

class uGUITools : public engine::Component {
    THROTTLE_CLASS(uGUITools)
public:
    static void describe(engine::ClassBuilder<uGUITools>&) {}
};

class PEDestoryTimed : public engine::Component {
    THROTTLE_CLASS(PEDestoryTimed)
public:
    static void describe(engine::ClassBuilder<PEDestoryTimed>&) {}
};

class ManagerController : public engine::Component {
    THROTTLE_CLASS(ManagerController)
public:
    static void describe(engine::ClassBuilder<ManagerController>&) {}
};

}  // namespace decor
