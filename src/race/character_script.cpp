/*
 * Runs once at start: reads the stored rider number, asks the scene's race startup for that
 * rider's material and puts it on the skinned mesh renderer of its own object.
 */
#include "race/character_script.h"

#include "platform/engine/errors.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world_api.h"
#include "progress/keys.h"
#include "race/race_startup.h"

namespace race {

void CharacterScript::describe(engine::ClassBuilder<CharacterScript>& b) {
    b.field("CurrentCharacter", &CharacterScript::current_character);
}

void CharacterScript::on_start() {
    log().info("Character material is Changing ............................................");
    // Whatever the scene set here is overwritten; with nothing stored it becomes 0.
    current_character = progress::keys::CurrentCharacter.read(world().store());
    auto* skin = game_object().get_component<engine::SkinnedMeshRenderer>();
    // The renderer must sit on this same object, not on a child.
    if (!skin) throw engine::ScriptError("no skinned mesh renderer on " + game_object().name());
    // The race controller's list; a stored rider outside it rides in outfit 0, with a warning.
    skin->material = RaceStartup::race_startup.deref(world()).rider_material(current_character);
}

THROTTLE_COMPONENT(CharacterScript)

}  // namespace race
