/*
 * Show and Hide, bound as scene operations, switch the active flag of the one referenced panel.
 */
#include "menu/panel_switch.h"

void PanelSwitch::describe(engine::ClassBuilder<PanelSwitch>& b) {
    b.field("Panel", &PanelSwitch::Panel);
    b.op("Show", &PanelSwitch::Show);
    b.op("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Show() { Panel->set_active(true); }
void PanelSwitch::Hide() { Panel->set_active(false); }

THROTTLE_COMPONENT(PanelSwitch)
