#include "menu/career_manager.h"

#include <string>

#include "audio/sound_handler.h"
#include "platform/engine/errors.h"
#include "platform/engine/world_api.h"
#include "progress/keys.h"

namespace {
const std::string kCompleted = "Completed";
const std::string kInProgress = "In Progress";
const std::string kLocked = "Locked";
}  // namespace

void CareerManager::describe(engine::ClassBuilder<CareerManager>& b) {
    b.field("_Scroller", &CareerManager::_Scroller);
    b.field("DisabledImages", &CareerManager::DisabledImages);
    b.field("ProgressText", &CareerManager::ProgressText);
    b.field("SelectButton", &CareerManager::SelectButton);
    b.field("CurrentLevel", &CareerManager::CurrentLevel);
    b.field("InProgressLevel", &CareerManager::InProgressLevel);
    b.field("LoadingScreen", &CareerManager::LoadingScreen);
    b.op("SetPrgress", &CareerManager::SetPrgress);
    b.op("OnMovementEnd", &CareerManager::OnMovementEnd);
    b.op("SelectLevel", &CareerManager::SelectLevel);
}

void CareerManager::on_create() { world().set_time_scale(1); }

void CareerManager::on_start() {
    InProgressLevel = progress::keys::UnlockedLevel.read(world().store());
    SetPrgress();
}

void CareerManager::update_select_button() { SelectButton->interactable = CurrentLevel <= InProgressLevel; }

void CareerManager::SetPrgress() {
    for (size_t i = 0; i < ProgressText.size(); ++i) {
        const auto level = static_cast<int64_t>(i);
        const std::string& text = level == InProgressLevel ? kInProgress : level > InProgressLevel ? kLocked : kCompleted;
        ProgressText[i]->text = text;
    }
    engine::at(DisabledImages, CurrentLevel)->set_active(false);
    update_select_button();
}

void CareerManager::on_update() {
    if (!_Scroller || !_Scroller->dragEnded) return;
    // Cleared first, so a level without a card is reported once, not every frame.
    _Scroller->dragEnded = false;
    world().guard(*this, "OnMovementEnd", [this] { OnMovementEnd(); });
}

void CareerManager::OnMovementEnd() {
    const auto centred = _Scroller->centred_content();
    if (!centred) return;
    const int32_t old = CurrentLevel;
    if (*centred == old) return;
    // Both cards are looked up before anything changes.
    engine::GameObject& now_card = *engine::at(DisabledImages, *centred);
    engine::GameObject& old_card = *engine::at(DisabledImages, old);
    CurrentLevel = *centred;
    play_menu_sound(world(), "CrossButtonSound");
    now_card.set_active(false);
    old_card.set_active(true);
    update_select_button();
    log().info(std::to_string(CurrentLevel));
}

void CareerManager::SelectLevel() {
    world().set_time_scale(1);
    LoadingScreen->set_active(true);
    play_menu_sound(world(), "Button");
    progress::keys::CurrentLevel.write(world().store(), CurrentLevel);
    world().load_scene_async(progress::scene_for_level(CurrentLevel));
}

THROTTLE_COMPONENT(CareerManager)
