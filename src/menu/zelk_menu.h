#pragma once
// The main menu's screen switcher: one panel per screen, and "back" leads to
// the last of the two hub screens (home 0 and the garage 2) the player left.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"

class ZelkMenu : public engine::Component {
    THROTTLE_CLASS(ZelkMenu)
public:
    static void describe(engine::ClassBuilder<ZelkMenu>& b);

    std::vector<engine::Ref<engine::GameObject>> GamePanels;
    int32_t CurrentScreen = 0;
    int32_t PreviousScreen = 0;
    std::string IOSRateUS;
    std::string PlayStoreRateUS;

    void on_start() override;
    void SetScreen(int32_t n);
    void OpenPreviousScreenScreen();
    void RateUs();
};
