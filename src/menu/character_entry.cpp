/*
 * Registers the fields of one rider's record, from name and price to lock state and scene pieces,
 * under string names with the engine.
 */
#include "menu/character_entry.h"

namespace menu {

void CharacterSpecifications::describe(engine::RecordBuilder<CharacterSpecifications>& b) {
    using C = CharacterSpecifications;
    b.field("CharacterName", &C::character_name);
    b.field("Price", &C::price);
    b.field("CharacterModel", &C::character_model);
    b.field("LockStatus", &C::lock_status);
    b.field("LockImage", &C::lock_image);
    b.field("DisabledImage", &C::disabled_image);
}

}  // namespace menu
