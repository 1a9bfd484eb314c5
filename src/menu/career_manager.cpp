/*
 * Runs the career ladder, where a level number is also the index of its card. On start the stored
 * unlocked level is read and each card is labelled against it. After that the scroller's drag flag
 * drives the screen: when a drag ends, the centred card becomes the current level and the select
 * button is set to match. Selecting stores that level and starts loading its scene.
 */
#include "menu/career_manager.h"

#include <string>

#include "audio/sound_handler.h"
#include "platform/engine/errors.h"
#include "platform/engine/world_api.h"
#include "progress/keys.h"

namespace menu {

namespace {
const std::string kCompleted = "Completed";
const std::string kInProgress = "In Progress";
const std::string kLocked = "Locked";
}  // namespace

void CareerManager::describe(engine::ClassBuilder<CareerManager>& b) {
    b.field("_Scroller", &CareerManager::scroller);
    b.field("DisabledImages", &CareerManager::disabled_images);
    b.field("ProgressText", &CareerManager::progress_text);
    b.field("SelectButton", &CareerManager::select_button);
    b.field("CurrentLevel", &CareerManager::current_level);
    b.field("InProgressLevel", &CareerManager::in_progress_level);
    b.field("LoadingScreen", &CareerManager::loading_screen);
    b.op("SetPrgress", &CareerManager::set_progress);
    b.op("OnMovementEnd", &CareerManager::on_movement_end);
    b.op("SelectLevel", &CareerManager::select_level);
}

void CareerManager::on_create() { world().set_time_scale(1); }

void CareerManager::on_start() {
    in_progress_level = progress::keys::UnlockedLevel.read(world().store());
    set_progress();
}

// The level in progress counts as open: with in_progress_level 3, levels 0 to 3 can be selected
// and 4 cannot.
void CareerManager::update_select_button() { select_button->interactable = current_level <= in_progress_level; }

void CareerManager::set_progress() {
    for (size_t i = 0; i < progress_text.size(); ++i) {
        const auto level = static_cast<int64_t>(i);
        // With in_progress_level 2, cards 0 and 1 read Completed, card 2 In Progress and card 3
        // onwards Locked.
        const std::string& text = level == in_progress_level ? kInProgress : level > in_progress_level ? kLocked : kCompleted;
        progress_text[i]->text = text;
    }
    engine::at(disabled_images, current_level)->set_active(false);
    update_select_button();
}

void CareerManager::on_update() {
    if (!scroller || !scroller->drag_ended) return;
    // Cleared first, so a level without a card is reported once, not every frame.
    scroller->drag_ended = false;
    world().guard(*this, "OnMovementEnd", [this] { on_movement_end(); });
}

void CareerManager::on_movement_end() {
    const auto centred = scroller->centred_content();
    if (!centred) return;
    const int32_t old = current_level;
    // Without this return both lookups below would give the same card, and the last set_active
    // would turn its disabled image back on.
    if (*centred == old) return;
    // Both cards are looked up before anything changes.
    engine::GameObject& now_card = *engine::at(disabled_images, *centred);
    engine::GameObject& old_card = *engine::at(disabled_images, old);
    current_level = *centred;
    audio::play_menu_sound(world(), "CrossButtonSound");
    now_card.set_active(false);
    old_card.set_active(true);
    update_select_button();
    log().info(std::to_string(current_level));
}

void CareerManager::select_level() {
    world().set_time_scale(1);
    loading_screen->set_active(true);
    audio::play_menu_sound(world(), "Button");
    // Stored before the load is started, so the new scene can find the level already in the store.
    progress::keys::CurrentLevel.write(world().store(), current_level);
    world().load_scene_async(progress::scene_for_level(current_level));
}

THROTTLE_COMPONENT(CareerManager)

}  // namespace menu
