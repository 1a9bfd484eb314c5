#include "menu/rider_drag_follower.h"

#include <cstdlib>

#include "menu/character_manager.h"

namespace menu {

void RiderDragFollower::describe(engine::ClassBuilder<RiderDragFollower>& b) {
    b.field("_Scroller", &RiderDragFollower::scroller);
    b.field("_characterManager", &RiderDragFollower::character_manager);
    b.op("OnMovementEnd", &RiderDragFollower::on_movement_end);
}

void RiderDragFollower::on_movement_end() {
    kits::CircularScrollList& list = *scroller;
    CharacterManager& riders = *character_manager;
    const auto centred = list.centred_content();
    if (!list.drag_ended) {
        riders.on_movement_end();
        return;
    }
    list.drag_ended = false;
    // A drag that lets go on the rider already shown changes nothing.
    if (!centred) return;
    // Each step is bounded by the rider screen's own limits; stop when it no longer moves.
    for (int steps = std::abs(*centred - riders.current_character); steps > 0 && riders.current_character != *centred; --steps) {
        const int32_t before = riders.current_character;
        if (*centred > before) riders.right_button();
        else riders.left_button();
        if (riders.current_character == before) break;
        riders.on_movement_end();
    }
}

THROTTLE_COMPONENT(RiderDragFollower)

}  // namespace menu
