#include "race/race_startup.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/engine/saturating.h"
#include "platform/engine/audio.h"
#include "platform/engine/world_api.h"
#include "platform/racing/currency_store.h"
#include "platform/racing/race_manager.h"
#include "platform/racing/sound_manager.h"
#include "progress/keys.h"
#include "race/race_ads.h"

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) { o->set_active(on); }
constexpr int32_t kLastLevelIndex = INT32_MAX;
}  // namespace

void RaceStartup::describe(engine::ClassBuilder<RaceStartup>& b) {
    b.static_field("_racesStartUp", &RaceStartup::_racesStartUp);
    b.field("RaceUIPnl", &RaceStartup::RaceUIPnl);
    b.field("_raceUI", &RaceStartup::_raceUI);
    b.field("CinmaticEffecctCam", &RaceStartup::CinmaticEffecctCam);
    b.field("PlayerCam", &RaceStartup::PlayerCam);
    b.elements(&RaceStartup::intro_cams, {"cam1", "cam2", "cam3"});
    b.field("CurrentLevele", &RaceStartup::CurrentLevele);
    b.field("TotalLevels", &RaceStartup::TotalLevels);
    b.field("_bikeanaimation", &RaceStartup::_bikeanaimation);
    b.field("NextButton", &RaceStartup::NextButton);
    b.field("MissionFail", &RaceStartup::MissionFail);
    b.field("MissionComplete", &RaceStartup::MissionComplete);
    b.field("_CharacterMaterials", &RaceStartup::_CharacterMaterials);
    b.field("DoubleRewardButtonl", &RaceStartup::DoubleRewardButtonl);
    b.field("TotalReward", &RaceStartup::TotalReward);
    b.routine("StartingSceneEffect", &RaceStartup::StartingSceneEffect);
    b.op("PlayerWon", &RaceStartup::PlayerWon);
    b.op("Restart", &RaceStartup::Restart);
    b.op("NextLevel", &RaceStartup::NextLevel);
    b.op("Home", &RaceStartup::Home);
    b.op("startCinamaticEffect", &RaceStartup::startCinamaticEffect);
    b.op("RaceCompleted", &RaceStartup::RaceCompleted);
    b.op("RewardedAdButtonClicked", &RaceStartup::RewardedAdButtonClicked);
    b.op("GiveReward", &RaceStartup::GiveReward);
    b.op("RaceRewardFailToShow", &RaceStartup::RaceRewardFailToShow);
}

void RaceStartup::on_create() {
    _racesStartUp.claim(*this);
    CurrentLevele = progress::keys::CurrentLevel.read(world().store());
    world().set_time_scale(1);
}

void RaceStartup::on_enable() {
    rewards_ = ads::RewardReceivers::of(world()).connect(*this, *this, ads::ReceiverRank::RaceFlow,
                                                         {"GiveReward", "RaceRewardFailToShow"});
}

void RaceStartup::on_disable() { rewards_.reset(); }

void RaceStartup::on_start() {
    start_routine("StartingSceneEffect");
    show(RaceUIPnl, false);
    world().audio().paused = progress::keys::SoundSetting.read(world().store()) == 0;
}

engine::Routine RaceStartup::StartingSceneEffect() {
    show(PlayerCam, false);
    // Each shot takes over from the one before and holds for its seconds.
    constexpr float kShotSeconds[] = {6, 4, 4};
    for (size_t shot = 0; shot < intro_cams.size(); ++shot) {
        show(intro_cams[shot], true);
        if (shot > 0) show(intro_cams[shot - 1], false);
        co_await engine::wait_seconds(kShotSeconds[shot]);
    }
    _bikeanaimation->ikActive = false;
    co_await engine::wait_seconds(5);
    show(intro_cams.back(), false);
    show(PlayerCam, true);
    _bikeanaimation->ikActive = true;
    _raceUI->StartCountdown(1.0f);
    co_await engine::next_frame();
}

void RaceStartup::PlayerWon() {
    auto& store = world().store();
    int32_t unlocked = progress::keys::UnlockedLevel.read(store);
    int64_t next = int64_t{CurrentLevele} + 1;
    if (next < unlocked) return;
    progress::keys::UnlockedLevel.write(store, next < TotalLevels ? static_cast<int32_t>(next) : unlocked);
}

void RaceStartup::leave_pause() {
    racing::RaceManager* race = racing::RaceManager::of(world());
    if (!race || !race->is_paused()) return;
    world().set_time_scale(1);
    racing::restore_master_volume(world());
}

bool RaceStartup::leaving() {
    if (leaving_) {
        log().warning("RaceStartup: already on the way to another scene");
        return true;
    }
    leaving_ = true;
    return false;
}

void RaceStartup::Restart() {
    if (leaving()) return;
    leave_pause();
    race::show_interstitial(world(), "RaceStartup.Restart");
    world().load_scene(progress::scene_for_level(CurrentLevele));
}

void RaceStartup::NextLevel() {
    if (leaving()) return;
    if (CurrentLevele < kLastLevelIndex) ++CurrentLevele;
    if (CurrentLevele < TotalLevels) progress::keys::CurrentLevel.write(world().store(), CurrentLevele);
    world().load_scene(progress::scene_for_level(CurrentLevele));
}

void RaceStartup::Home() {
    if (leaving()) return;
    leave_pause();
    race::show_interstitial(world(), "RaceStartup.Home");
    world().load_scene("MainMenu");
}

void RaceStartup::startCinamaticEffect() {
    world().set_time_scale(0.4f);
    show(CinmaticEffecctCam, true);
}

void RaceStartup::RaceCompleted() { race::show_interstitial(world(), "RaceStartup.RaceCompleted"); }

engine::Button& RaceStartup::double_reward_button() const {
    auto* button = DoubleRewardButtonl->get_component<engine::Button>();
    if (!button) throw engine::ScriptError("DoubleRewardButtonl carries no button");
    return *button;
}

void RaceStartup::RewardedAdButtonClicked() {
    double_reward_button().interactable = false;
    // With no ad to come, the offer stays open.
    if (!race::show_rewarded(world(), "RaceStartup.RewardedAdButtonClicked")) double_reward_button().interactable = true;
}

void RaceStartup::GiveReward() {
    // An ad network may report a reward twice, or with nothing won: the race pays double once.
    if (doubled_) {
        log().warning("RaceStartup.GiveReward: the doubled reward was already paid");
        return;
    }
    if (TotalReward <= 0) {
        log().warning("RaceStartup.GiveReward: this race paid no reward to double");
        return;
    }
    doubled_ = true;
    racing::CurrencyStore::add(world(), progress::keys::TotalCoins, TotalReward, "double reward");
    world().events().push(engine::reward_paid(TotalReward, "double reward"));
    TotalReward = engine::saturating_add(TotalReward, TotalReward);
    if (DoubleRewardButtonl) double_reward_button().interactable = false;
    _raceUI->show_reward_text(std::to_string(TotalReward), "", "");
}

void RaceStartup::RaceRewardFailToShow() {
    if (doubled_) return;
    double_reward_button().interactable = true;
}

const std::string& RaceStartup::rider_material(int32_t index) {
    if (_CharacterMaterials.empty()) throw engine::ScriptError("no rider materials in the scene");
    if (index < 0 || static_cast<size_t>(index) >= _CharacterMaterials.size()) {
        log().warning("RaceStartup: stored rider " + std::to_string(index) + " is not in this scene; riding as rider 0");
        index = 0;
    }
    return _CharacterMaterials[static_cast<size_t>(index)];
}

THROTTLE_COMPONENT(RaceStartup)
