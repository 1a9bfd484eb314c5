#include "menu/rider_drag_follower.h"

#include <cstdlib>

#include "menu/character_manager.h"

void RiderDragFollower::describe(engine::ClassBuilder<RiderDragFollower>& b) {
    b.field("_Scroller", &RiderDragFollower::_Scroller);
    b.field("_characterManager", &RiderDragFollower::_characterManager);
    b.op("OnMovementEnd", &RiderDragFollower::OnMovementEnd);
}

void RiderDragFollower::OnMovementEnd() {
    kits::CircularScrollList& list = *_Scroller;
    CharacterManager& riders = *_characterManager;
    const auto centred = list.centred_content();
    if (!list.dragEnded) {
        riders.OnMovementEnd();
        return;
    }
    list.dragEnded = false;
    // A drag that lets go on the rider already shown changes nothing.
    if (!centred) return;
    // Each step is bounded by the rider screen's own limits; stop when it no longer moves.
    for (int steps = std::abs(*centred - riders.CurrentCharacter); steps > 0 && riders.CurrentCharacter != *centred; --steps) {
        const int32_t before = riders.CurrentCharacter;
        if (*centred > before) riders.RightBtn();
        else riders.LeftBtn();
        if (riders.CurrentCharacter == before) break;
        riders.OnMovementEnd();
    }
}

THROTTLE_COMPONENT(RiderDragFollower)
