#pragma once
// Keeps the rider screen in step with a drag on its list: the rider screen
// only steps by its left and right controls, so a drag is replayed as those
// steps, one rider at a time, each redrawn; a drag back onto the rider
// shown does nothing. Other movements of the list (a
// step control, the rewind when the screen opens) reach the screen as they are.

#include "platform/engine/component.h"
#include "platform/kits/circular_scroll_list.h"

namespace menu {

class CharacterManager;

class RiderDragFollower : public engine::Component {
    THROTTLE_CLASS(RiderDragFollower)
public:
    static void describe(engine::ClassBuilder<RiderDragFollower>& b);

    engine::Ref<kits::CircularScrollList> scroller;
    engine::Ref<CharacterManager> character_manager;

    // Bound to the list's movement-end notification.
    void on_movement_end();
};

}  // namespace menu
