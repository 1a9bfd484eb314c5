#pragma once
// The shipped main menu over an in-memory store, and the doors the player
// uses: buttons by path, drags on the circular lists, what was heard.
// The other build scenes are empty stand-ins, so a race or free-play load
// can be seen to happen without building those scenes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene_catalog.h"
#include "platform/engine/widgets.h"
#include "platform/engine/world.h"
#include "support/scene_access.h"
#include "platform/kits/circular_scroll_list.h"
#include "platform/store/preference_store.h"
#include "app/game.h"

namespace menu_test {

// A scenes folder holding the shipped MainMenu, the resources it reads, and
// empty stand-ins for the other scenes.
inline const std::string& menu_scenes_dir() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const fs::path shipped = engine::default_scenes_dir();
        const fs::path dir = fs::temp_directory_path() / ("throttle_menu_scenes_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::copy_file(shipped / "build.json", dir / "build.json", fs::copy_options::overwrite_existing);
        fs::copy_file(shipped / "MainMenu.json", dir / "MainMenu.json", fs::copy_options::overwrite_existing);
        fs::copy(shipped / "resources", dir / "resources",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ifstream in(shipped / "build.json");
        const nlohmann::json build = nlohmann::json::parse(in);
        for (const auto& name : build["build"])
            if (name != "MainMenu") std::ofstream(dir / (name.get<std::string>() + ".json")) << R"({"objects": []})";
        return dir.string();
    }();
    return dir;
}

// Every stored key and value, sorted, for comparing stores.
inline std::vector<std::string> snapshot(const store::PreferenceStore& s) {
    std::vector<std::string> out;
    s.for_each([&](const std::string& k, const store::PrefValue& v) {
        switch (v.type) {
            case store::PrefType::Int: out.push_back(k + "=" + std::to_string(v.i)); break;
            case store::PrefType::Float: out.push_back(k + "=" + std::to_string(v.f)); break;
            case store::PrefType::String: out.push_back(k + "=\"" + v.s + "\""); break;
        }
    });
    std::sort(out.begin(), out.end());
    return out;
}

class MenuWorld {
public:
    MenuWorld()
        : store_(store::PreferenceStore::in_memory()),
          world_(std::make_unique<engine::World>(*store_, engine::WorldOptions{60, 1, menu_scenes_dir()})) {
        app::add_game_services(*world_);
    }

    engine::World& world() { return *world_; }
    store::PreferenceStore& store() { return *store_; }

    // A player who has started the game before and named themselves.
    void returning_player() { store_->set_string("FirstInstall", "NO"); }

    // The game is closed and started again on the same store.
    void restart() {
        world_.reset();
        world_ = std::make_unique<engine::World>(*store_, engine::WorldOptions{60, 1, menu_scenes_dir()});
        app::add_game_services(*world_);
    }

    // Builds the menu and runs its first frame (the start-up hooks).
    void open() {
        world_->switch_scene_now("MainMenu");
        world_->frame();
        heard();
        log();
    }

    engine::GameObject& obj(const std::string& path) { return testing_support::object_at(*world_, path); }
    void press(const std::string& path) { testing_support::press(*world_, path); }
    bool pressable(const std::string& path) { return obj(path).get_component<engine::Button>()->pressable(); }
    bool active(const std::string& path) { return obj(path).active_self(); }
    std::string text(const std::string& path) { return testing_support::label_text(*world_, path); }
    kits::CircularScrollList& list(const std::string& path) { return *obj(path).get_component<kits::CircularScrollList>(); }
    // The player drags the list and lets go on `entry`; the frame after it runs.
    void drag(const std::string& path, int entry) {
        list(path).drag_to(entry);
        world_->frame();
    }

    template <class T> T& component() {
        T* c = world_->find_component<T>();
        if (!c) throw std::runtime_error("no such component in the scene");
        return *c;
    }

    std::vector<std::string> heard() { return world_->audio().take_played(); }
    std::vector<std::string> log() { return world_->log().take(); }

    // Every stored key and value, for "nothing changed" checks.
    std::vector<std::string> snapshot() const { return menu_test::snapshot(*store_); }

private:
    std::unique_ptr<store::PreferenceStore> store_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace menu_test
