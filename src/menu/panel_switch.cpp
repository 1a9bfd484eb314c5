/*
 * Switches one bound panel on or off on request and keeps no record of which state it is in.
 */
#include "menu/panel_switch.h"

namespace menu {

void PanelSwitch::describe(engine::ClassBuilder<PanelSwitch>& b) {
    b.field("Panel", &PanelSwitch::panel);
    b.op("Show", &PanelSwitch::show);
    b.op("Hide", &PanelSwitch::hide);
}

void PanelSwitch::show() { panel->set_active(true); }
void PanelSwitch::hide() { panel->set_active(false); }

THROTTLE_COMPONENT(PanelSwitch)

}  // namespace menu
