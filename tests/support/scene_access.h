#pragma once
// Reaching into a running scene the way a player and a test do: by object path.

#include <string>

#include "platform/engine/widgets.h"
#include "platform/engine/world.h"

namespace testing_support {

// The object at `path`; throws (failing the test) when there is none.
engine::GameObject& object_at(engine::World& world, const std::string& path);
// Presses the button at `path` as the player would; fails the test when it cannot be pressed.
void press(engine::World& world, const std::string& path);
std::string label_text(engine::World& world, const std::string& path);
// A new object under `parent`, placed on the screen at `at`: a panel or a control as a scene places it.
engine::GameObject& placed_object(engine::World& world, const std::string& name, engine::GameObject* parent,
                                  engine::LayoutRect at);

}  // namespace testing_support
