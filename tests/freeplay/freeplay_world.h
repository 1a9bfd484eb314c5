#pragma once
// A game world with an in-memory store, started in one of the shipped free-play
// scenes, and the doors the player uses: buttons by path, operations by name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/widgets.h"
#include "platform/engine/world.h"
#include "support/scene_access.h"
#include "platform/store/preference_store.h"
#include "app/game.h"

namespace freeplay_test {

class FreePlayWorld {
public:
    explicit FreePlayWorld(int fps = 60)
        : store_(store::PreferenceStore::in_memory()), world_(std::make_unique<engine::World>(*store_, engine::WorldOptions{fps, 1, {}})) {
        app::add_game_services(*world_);
    }

    engine::World& world() { return *world_; }
    store::PreferenceStore& store() { return *store_; }

    // Builds the scene; its creation hooks run, its first frame has not.
    void open(const std::string& scene) { world_->switch_scene_now(scene); }

    engine::GameObject& obj(const std::string& path) { return testing_support::object_at(*world_, path); }
    void press(const std::string& path) { testing_support::press(*world_, path); }
    bool active(const std::string& path) { return obj(path).active_self(); }
    std::string text(const std::string& path) { return testing_support::label_text(*world_, path); }

    template <class T> T& component() {
        T* c = world_->find_component<T>();
        if (!c) throw std::runtime_error("no such component in the scene");
        return *c;
    }
    // Runs an operation through its binding, as a button would.
    template <class T> void call(const std::string& op) {
        T& c = component<T>();
        const engine::OpInfo* info = c.class_info().find_op(op);
        ASSERT_NE(info, nullptr) << op;
        world_->invoke(c, *info, engine::Arg{});
    }

    std::vector<std::string> log() { return world_->log().take(); }

private:
    std::unique_ptr<store::PreferenceStore> store_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace freeplay_test
