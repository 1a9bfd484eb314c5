/*
 * Builds a world over one fixtures folder and adds the game's services before a scene can be
 * loaded through it.
 */
#include "support/test_world.h"

#include <filesystem>
#include "app/game.h"

namespace testing_support {

std::string fixtures_dir(const std::string& area) {
    namespace fs = std::filesystem;
    // From tests/support/test_world.cpp, the first parent is tests/support, the second tests.
    return (fs::path(__FILE__).parent_path().parent_path() / "fixtures" / area).string();
}

namespace {
engine::WorldOptions options(const std::string& area, int fps) {
    engine::WorldOptions o;
    o.fps = fps;
    o.scenes_dir = fixtures_dir(area);
    return o;
}
}  // namespace

// The store member is declared before world, so it is built first and destroyed last.
TestWorld::TestWorld(const std::string& area, int fps)
    : store(store::PreferenceStore::in_memory()), world(*store, options(area, fps)) {
    app::add_game_services(world);
}

}  // namespace testing_support
