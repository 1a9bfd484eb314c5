#pragma once
// Opens another scene by name from a menu control (the free-play menu).

#include <string>

#include "platform/engine/component.h"

namespace menu {

class SceneLoader : public engine::Component {
    THROTTLE_CLASS(SceneLoader)
public:
    static void describe(engine::ClassBuilder<SceneLoader>& b);

    std::string scene_name;

    void load_scene();
};

}  // namespace menu
