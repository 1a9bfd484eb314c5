#pragma once
// The main menu's screen switcher: one panel per screen, and "back" leads to
// the last of the two hub screens (home 0 and the garage 2) the player left.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace menu {

class ZelkMenu : public engine::Component {
    THROTTLE_CLASS(ZelkMenu)
public:
    static void describe(engine::ClassBuilder<ZelkMenu>& b);

    std::vector<engine::Ref<engine::GameObject>> game_panels;
    int32_t current_screen = 0;
    int32_t previous_screen = 0;
    std::string ios_rate_us;
    std::string play_store_rate_us;

    void on_start() override;
    void set_screen(int32_t n);
    void open_previous_screen();
    void rate_us();
};

}  // namespace menu
