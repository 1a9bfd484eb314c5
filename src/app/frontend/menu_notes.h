#pragma once
// What the menu screens leave unsaid, written onto the laid-out widgets for
// any front end: which bike and rider are in use, "Owned" where a price would
// stand, and each rider's price or "Owned" on the riders' row.

#include <string>

#include "app/frontend/widget_layout.h"
#include "platform/engine/ref.h"

class GarageManager;
class CharacterManager;
class PlayerProfileHandler;
namespace engine { class World; }

namespace frontend {

class MenuNotes {
public:
    // Finds the menu's garage and rider screen; call when a scene has loaded.
    void find(engine::World& world);
    void apply(engine::World& world, Layout& layout) const;
    // The question to ask before the screen's way back, when taking it loses
    // something; empty when it loses nothing.
    std::string ask_before_back(engine::World& world) const;

private:
    engine::Ref<GarageManager> garage_;
    engine::Ref<CharacterManager> riders_;
    engine::Ref<PlayerProfileHandler> profile_;
};

}  // namespace frontend
