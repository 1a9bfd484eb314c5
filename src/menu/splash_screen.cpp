#include "menu/splash_screen.h"

#include "platform/engine/world_api.h"

namespace menu {

void SplashScreen::describe(engine::ClassBuilder<SplashScreen>& b) { b.op("LoadGameScene", &SplashScreen::load_game_scene); }

void SplashScreen::on_start() { call_later("LoadGameScene", 4); }

// Build scene 1 is the main menu.
void SplashScreen::load_game_scene() { world().load_scene(1); }

THROTTLE_COMPONENT(SplashScreen)

}  // namespace menu
