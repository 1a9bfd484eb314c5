/*
 * Switches between menu panels by index, with CurrentScreen naming the one on show. Changes after
 * the start run through SetScreen, and going back is simply a SetScreen to PreviousScreen.
 */
#include "menu/zelk_menu.h"

#include "platform/engine/errors.h"
#include "platform/engine/world_api.h"

namespace {
bool is_hub(int32_t screen) { return screen == 0 || screen == 2; }
}  // namespace

void ZelkMenu::describe(engine::ClassBuilder<ZelkMenu>& b) {
    b.field("GamePanels", &ZelkMenu::GamePanels);
    b.field("CurrentScreen", &ZelkMenu::CurrentScreen);
    b.field("PreviousScreen", &ZelkMenu::PreviousScreen);
    b.field("IOSRateUS", &ZelkMenu::IOSRateUS);
    b.field("PlayStoreRateUS", &ZelkMenu::PlayStoreRateUS);
    b.op("SetScreen", &ZelkMenu::SetScreen);
    b.op("OpenPreviousScreenScreen", &ZelkMenu::OpenPreviousScreenScreen);
    b.op("RateUs", &ZelkMenu::RateUs);
}

void ZelkMenu::on_start() { engine::at(GamePanels, CurrentScreen)->set_active(true); }

// A number at or past the panel count shows no panel; a negative one is a
// binding fault and changes nothing.
void ZelkMenu::SetScreen(int32_t n) {
    if (n < 0) throw engine::ScriptError("no screen " + std::to_string(n));
    const int32_t c = CurrentScreen;
    // Only leaving a hub updates the way back: going 0, 3, 4 keeps PreviousScreen at 0, so back
    // skips screen 3.
    if (is_hub(c)) PreviousScreen = c;
    const auto panels = static_cast<int64_t>(GamePanels.size());
    // CurrentScreen may lie past the panels after an earlier call, and then there is nothing to
    // hide.
    if (c >= 0 && c < panels) engine::at(GamePanels, c)->set_active(false);
    CurrentScreen = n;
    if (n < panels) engine::at(GamePanels, n)->set_active(true);
}

void ZelkMenu::OpenPreviousScreenScreen() { SetScreen(PreviousScreen); }

void ZelkMenu::RateUs() { world().open_url(PlayStoreRateUS); }

THROTTLE_COMPONENT(ZelkMenu)
