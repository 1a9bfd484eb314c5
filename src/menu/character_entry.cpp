#include "menu/character_entry.h"

void CharacterSpecifications::describe(engine::RecordBuilder<CharacterSpecifications>& b) {
    using C = CharacterSpecifications;
    b.field("CharacterName", &C::CharacterName);
    b.field("Price", &C::Price);
    b.field("CharacterModel", &C::CharacterModel);
    b.field("LockStatus", &C::LockStatus);
    b.field("LockImage", &C::LockImage);
    b.field("DisabledImage", &C::DisabledImage);
}
