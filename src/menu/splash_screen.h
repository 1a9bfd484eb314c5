#pragma once
// The splash scene's one behaviour: after four seconds, open the main menu.

#include "platform/engine/component.h"

namespace menu {

class SplashScreen : public engine::Component {
    THROTTLE_CLASS(SplashScreen)
public:
    static void describe(engine::ClassBuilder<SplashScreen>& b);

    void on_start() override;
    void load_game_scene();
};

}  // namespace menu
