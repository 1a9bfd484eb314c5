/*
 * Finds objects in a running scene by path and acts on them for tests. The lookups go through
 * object_at, which throws on a missing object, so the callers can use its reference without
 * checking.
 */
#include "support/scene_access.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/engine/widgets.h"

namespace testing_support {

engine::GameObject& object_at(engine::World& world, const std::string& path) {
    engine::GameObject* o = world.find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

void press(engine::World& world, const std::string& path) {
    auto* button = object_at(world, path).get_component<engine::Button>();
    // A failed ASSERT returns from press alone: the test is marked failed, but the caller carries
    // on with its next line.
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->click()) << path << " cannot be pressed";
}

std::string label_text(engine::World& world, const std::string& path) {
    auto* label = object_at(world, path).get_component<engine::Label>();
    // Throws because ASSERT macros work only in functions that return void.
    if (!label) throw std::runtime_error("no label at " + path);
    return label->text;
}

engine::GameObject& placed_object(engine::World& world, const std::string& name, engine::GameObject* parent,
                                  engine::LayoutRect at) {
    engine::GameObject& o = world.create_object(name, parent);
    auto& place = world.add_component<engine::ScreenRect>(o);
    place.x = at.x, place.y = at.y, place.width = at.w, place.height = at.h;
    return o;
}

}  // namespace testing_support
