/*
 * Moves between panels by hiding the current one and showing the requested one, with
 * current_screen telling which is open. Going back is the same switch, aimed at previous_screen.
 */
#include "menu/zelk_menu.h"

#include "platform/engine/errors.h"
#include "platform/engine/world_api.h"

namespace menu {

namespace {
bool is_hub(int32_t screen) { return screen == 0 || screen == 2; }
}  // namespace

void ZelkMenu::describe(engine::ClassBuilder<ZelkMenu>& b) {
    b.field("GamePanels", &ZelkMenu::game_panels);
    b.field("CurrentScreen", &ZelkMenu::current_screen);
    b.field("PreviousScreen", &ZelkMenu::previous_screen);
    b.field("IOSRateUS", &ZelkMenu::ios_rate_us);
    b.field("PlayStoreRateUS", &ZelkMenu::play_store_rate_us);
    b.op("SetScreen", &ZelkMenu::set_screen);
    b.op("OpenPreviousScreenScreen", &ZelkMenu::open_previous_screen);
    b.op("RateUs", &ZelkMenu::rate_us);
}

void ZelkMenu::on_start() { engine::at(game_panels, current_screen)->set_active(true); }

// A number at or past the panel count shows no panel; a negative one is a
// binding fault and changes nothing.
void ZelkMenu::set_screen(int32_t n) {
    if (n < 0) throw engine::ScriptError("no screen " + std::to_string(n));
    const int32_t c = current_screen;
    // Only screens 0 and 2 are remembered: going 0, 2, 5, 6 leaves 2 here, so back from 6 opens 2.
    if (is_hub(c)) previous_screen = c;
    const auto panels = static_cast<int64_t>(game_panels.size());
    // Hiding comes before showing, so asking for the current screen leaves its panel on. A current
    // number past the panels has nothing to hide.
    if (c >= 0 && c < panels) engine::at(game_panels, c)->set_active(false);
    current_screen = n;
    if (n < panels) engine::at(game_panels, n)->set_active(true);
}

void ZelkMenu::open_previous_screen() { set_screen(previous_screen); }

void ZelkMenu::rate_us() { world().open_url(play_store_rate_us); }

THROTTLE_COMPONENT(ZelkMenu)

}  // namespace menu
