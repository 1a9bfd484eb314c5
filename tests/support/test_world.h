#pragma once
// A world over an in-memory store, with the scenes of one fixtures folder
// (tests/fixtures/<area>/), for tests that drive the engine frame by frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/store/preference_store.h"

namespace testing_support {

// tests/fixtures/<area>, wherever the tests run from.
std::string fixtures_dir(const std::string& area);

class TestWorld {
public:
    explicit TestWorld(const std::string& area, int fps = 60);
    // Switches to the scene now, as the start of the game does.
    void load(const std::string& scene) { world.switch_scene_now(scene); }
    void frames(int64_t n) {
        for (int64_t i = 0; i < n; ++i) world.frame();
    }
    std::vector<std::string> log() { return world.log().take(); }

    std::unique_ptr<store::PreferenceStore> store;
    engine::World world;
};

}  // namespace testing_support
