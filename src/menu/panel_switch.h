#pragma once
// Shows and hides one panel from the scene's controls (the close buttons of
// the menu's pop-ups).

#include "platform/engine/component.h"

namespace menu {

class PanelSwitch : public engine::Component {
    THROTTLE_CLASS(PanelSwitch)
public:
    static void describe(engine::ClassBuilder<PanelSwitch>& b);

    engine::Ref<engine::GameObject> panel;

    void show();
    void hide();
};

}  // namespace menu
