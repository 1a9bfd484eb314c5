#pragma once
// The controller of a career race scene: reads the level being raced, plays
// the intro on three cameras and starts the countdown, gives the slow-motion
// finish shot, advances the career on a win, offers the doubled reward, and
// moves on to the next level, a restart or the main menu.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ads/reward_receivers.h"
#include "platform/bikekit/rider_animation.h"
#include "platform/engine/component.h"
#include "platform/engine/instance.h"
#include "platform/engine/routine.h"
#include "platform/engine/widgets.h"
#include "platform/racing/race_ui.h"

class RaceStartup : public engine::Component, public ads::RewardReceiver {
    THROTTLE_CLASS(RaceStartup)
public:
    static void describe(engine::ClassBuilder<RaceStartup>& b);

    static inline engine::Instance<RaceStartup> _racesStartUp;
    engine::Ref<engine::GameObject> RaceUIPnl;
    engine::Ref<racing::RaceUI> _raceUI;
    engine::Ref<engine::GameObject> CinmaticEffecctCam;
    engine::Ref<engine::GameObject> PlayerCam;
    // The intro's shots in turn; the last becomes the player bike's own cinematic camera.
    std::array<engine::Ref<engine::GameObject>, 3> intro_cams;
    int32_t CurrentLevele = 0;
    int32_t TotalLevels = 30;
    engine::Ref<bikekit::RiderAnimation> _bikeanaimation;  // becomes the player bike's rider
    engine::Ref<engine::GameObject> NextButton;
    engine::Ref<engine::GameObject> MissionFail;
    engine::Ref<engine::GameObject> MissionComplete;
    std::vector<std::string> _CharacterMaterials;  // one outfit per rider of the garage
    engine::Ref<engine::GameObject> DoubleRewardButtonl;
    int32_t TotalReward = 0;

    void on_create() override;
    void on_enable() override;
    void on_start() override;
    void on_disable() override;

    engine::Routine StartingSceneEffect();
    void PlayerWon();
    void Restart();
    void NextLevel();
    void Home();
    void startCinamaticEffect();
    void RaceCompleted();
    void RewardedAdButtonClicked();
    void GiveReward();
    void RaceRewardFailToShow();

    // The outfit of rider `index`; a stored rider outside the list rides in
    // outfit 0, with a warning.
    const std::string& rider_material(int32_t index);

    // The ad controllers' word on the rewarded ad, while this is the race's controller.
    bool listening() const override { return _racesStartUp.get(world()) == this; }
    void reward_earned() override { GiveReward(); }
    void reward_failed() override { RaceRewardFailToShow(); }

private:
    engine::Button& double_reward_button() const;
    ads::RewardReceivers::Connection rewards_;
    void leave_pause();
    // A scene load is on its way: a second press before it lands would skip a level.
    bool leaving();
    bool doubled_ = false;  // the rewarded ad has paid: once a race
    bool leaving_ = false;
};
