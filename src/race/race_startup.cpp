/*
 * Runs a career race scene from its intro to the load of the next scene. Creation claims the
 * shared instance and reads the level; start launches the camera routine, which ends by starting
 * the countdown. From then on control comes in from outside, as race callbacks, button presses and
 * ad results. Two flags that are set once and not cleared guard the end: one lets a single scene
 * change through, the other a single doubling of the reward.
 */
#include "race/race_startup.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/engine/saturating.h"
#include "platform/engine/audio.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/currency_store.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/sound_manager.h"
#include "progress/keys.h"
#include "race/race_ads.h"

namespace race {

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) { o->set_active(on); }
constexpr int32_t kLastLevelIndex = INT32_MAX;
}  // namespace

void RaceStartup::describe(engine::ClassBuilder<RaceStartup>& b) {
    b.static_field("_racesStartUp", &RaceStartup::race_startup);
    b.field("RaceUIPnl", &RaceStartup::race_ui_panel);
    b.field("_raceUI", &RaceStartup::race_ui);
    b.field("CinmaticEffecctCam", &RaceStartup::cinematic_effect_cam);
    b.field("PlayerCam", &RaceStartup::player_cam);
    b.elements(&RaceStartup::intro_cams, {"cam1", "cam2", "cam3"});
    b.field("CurrentLevele", &RaceStartup::current_level);
    b.field("TotalLevels", &RaceStartup::total_levels);
    b.field("_bikeanaimation", &RaceStartup::bike_animation);
    b.field("NextButton", &RaceStartup::next_button);
    b.field("MissionFail", &RaceStartup::mission_fail);
    b.field("MissionComplete", &RaceStartup::mission_complete);
    b.field("_CharacterMaterials", &RaceStartup::character_materials);
    b.field("DoubleRewardButtonl", &RaceStartup::double_reward_button);
    b.field("TotalReward", &RaceStartup::total_reward);
    b.routine("StartingSceneEffect", &RaceStartup::starting_scene_effect);
    b.op("PlayerWon", &RaceStartup::player_won);
    b.op("Restart", &RaceStartup::restart);
    b.op("NextLevel", &RaceStartup::next_level);
    b.op("Home", &RaceStartup::home);
    b.op("startCinamaticEffect", &RaceStartup::start_cinematic_effect);
    b.op("RaceCompleted", &RaceStartup::race_completed);
    b.op("RewardedAdButtonClicked", &RaceStartup::rewarded_ad_button_clicked);
    b.op("GiveReward", &RaceStartup::give_reward);
    b.op("RaceRewardFailToShow", &RaceStartup::race_reward_fail_to_show);
}

void RaceStartup::on_create() {
    race_startup.claim(*this);
    current_level = progress::keys::CurrentLevel.read(world().store());
    // The finish shot slows time to 0.4 and next_level loads the new scene without undoing it, so
    // normal speed is restored here.
    world().set_time_scale(1);
}

void RaceStartup::on_enable() {
    // The connection lives in rewards_ and is dropped in on_disable, so ad results stop coming
    // here once the component is disabled.
    rewards_ = ads::RewardReceivers::of(world()).connect(*this, *this, ads::ReceiverRank::RaceFlow,
                                                         {"GiveReward", "RaceRewardFailToShow"});
}

void RaceStartup::on_disable() { rewards_.reset(); }

void RaceStartup::on_start() {
    start_routine("StartingSceneEffect");
    show(race_ui_panel, false);
    // Only a stored 0 pauses the audio; any other value lets it play.
    world().audio().paused = progress::keys::SoundSetting.read(world().store()) == 0;
}

// The waits add up to 19 seconds: 6, 4 and 4 for the shots, then 5 more on the last one with the
// rider's IK off. IK is back on before the countdown starts.
engine::Routine RaceStartup::starting_scene_effect() {
    show(player_cam, false);
    // Each shot takes over from the one before and holds for its seconds.
    constexpr float kShotSeconds[] = {6, 4, 4};
    // Cameras and kShotSeconds share one index, so a camera added to the array needs its own
    // duration.
    for (size_t shot = 0; shot < intro_cams.size(); ++shot) {
        show(intro_cams[shot], true);
        // The new shot goes on before the old one goes off, so a camera is active throughout the
        // change.
        if (shot > 0) show(intro_cams[shot - 1], false);
        co_await engine::wait_seconds(kShotSeconds[shot]);
    }
    bike_animation->ik_active = false;
    co_await engine::wait_seconds(5);
    show(intro_cams.back(), false);
    show(player_cam, true);
    bike_animation->ik_active = true;
    race_ui->start_countdown(1.0f);
    co_await engine::next_frame();
}

// Moves the unlocked level forward, never back: a win on level 4 with 9 unlocked changes nothing,
// and with 4 unlocked stores 5. Of 30 levels the last is 29; there next is 30, and the stored
// value is kept.
void RaceStartup::player_won() {
    auto& store = world().store();
    int32_t unlocked = progress::keys::UnlockedLevel.read(store);
    // Adding one in 64 bits cannot overflow, whatever level is stored.
    int64_t next = int64_t{current_level} + 1;
    if (next < unlocked) return;
    progress::keys::UnlockedLevel.write(store, next < total_levels ? static_cast<int32_t>(next) : unlocked);
}

// A paused race holds time and volume down, and both must be back before another scene loads. When
// the race is not paused this does nothing, so the finish shot's slow motion is left alone.
void RaceStartup::leave_pause() {
    racekit::RaceManager* race = racekit::RaceManager::of(world());
    if (!race || !race->is_paused()) return;
    world().set_time_scale(1);
    racekit::restore_master_volume(world());
}

// Tests and marks in one call: the first caller gets false and must go on to load a scene, as
// later callers get true and have to return at once.
bool RaceStartup::leaving() {
    if (leaving_) {
        log().warning("RaceStartup: already on the way to another scene");
        return true;
    }
    leaving_ = true;
    return false;
}

void RaceStartup::restart() {
    if (leaving()) return;
    leave_pause();
    race::show_interstitial(world(), "RaceStartup.Restart");
    world().load_scene(progress::scene_for_level(current_level));
}

void RaceStartup::next_level() {
    if (leaving()) return;
    // Held at the int32 maximum, where one more would overflow.
    if (current_level < kLastLevelIndex) ++current_level;
    // With 30 levels, leaving level 28 stores 29; leaving 29 raises the number to 30, which is
    // used for the scene but not stored.
    if (current_level < total_levels) progress::keys::CurrentLevel.write(world().store(), current_level);
    world().load_scene(progress::scene_for_level(current_level));
}

void RaceStartup::home() {
    if (leaving()) return;
    leave_pause();
    race::show_interstitial(world(), "RaceStartup.Home");
    world().load_scene("MainMenu");
}

void RaceStartup::start_cinematic_effect() {
    world().set_time_scale(0.4f);
    show(cinematic_effect_cam, true);
}

void RaceStartup::race_completed() { race::show_interstitial(world(), "RaceStartup.RaceCompleted"); }

engine::Button& RaceStartup::reward_button() const {
    auto* button = double_reward_button->get_component<engine::Button>();
    if (!button) throw engine::ScriptError("DoubleRewardButtonl carries no button");
    return *button;
}

void RaceStartup::rewarded_ad_button_clicked() {
    // Disabled before the ad is asked for, so that a reward or failure reported during the call
    // has the last word on the button.
    reward_button().interactable = false;
    // With no ad to come, the offer stays open.
    if (!race::show_rewarded(world(), "RaceStartup.RewardedAdButtonClicked")) reward_button().interactable = true;
}

void RaceStartup::give_reward() {
    // An ad network may report a reward twice, or with nothing won: the race pays double once.
    if (doubled_) {
        log().warning("RaceStartup.GiveReward: the doubled reward was already paid");
        return;
    }
    if (total_reward <= 0) {
        log().warning("RaceStartup.GiveReward: this race paid no reward to double");
        return;
    }
    // Set before the coins are added, so a second report arriving meanwhile is turned away.
    doubled_ = true;
    // The race has already paid the amount once, so only the same again is added: after a reward
    // of 500, another 500 goes to the store and total_reward becomes 1000 for the text.
    racekit::CurrencyStore::add(world(), progress::keys::TotalCoins, total_reward, "double reward");
    world().events().push(engine::reward_paid(total_reward, "double reward"));
    total_reward = engine::saturating_add(total_reward, total_reward);
    // The coins are paid by now, so a missing button is passed over and the new total still shown.
    if (double_reward_button) reward_button().interactable = false;
    race_ui->show_reward_text(std::to_string(total_reward), "", "");
}

void RaceStartup::race_reward_fail_to_show() {
    // A failure reported after the reward was paid must not reopen the offer.
    if (doubled_) return;
    reward_button().interactable = true;
}

// The result refers into character_materials, so it holds only while that list is unchanged. An
// empty list has no outfit 0 to fall back on and throws.
const std::string& RaceStartup::rider_material(int32_t index) {
    if (character_materials.empty()) throw engine::ScriptError("no rider materials in the scene");
    if (index < 0 || static_cast<size_t>(index) >= character_materials.size()) {
        log().warning("RaceStartup: stored rider " + std::to_string(index) + " is not in this scene; riding as rider 0");
        index = 0;
    }
    return character_materials[static_cast<size_t>(index)];
}

THROTTLE_COMPONENT(RaceStartup)

}  // namespace race
