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
#include "platform/racekit/race_ui.h"

namespace race {

class RaceStartup : public engine::Component, public ads::RewardReceiver {
    THROTTLE_CLASS(RaceStartup)
public:
    static void describe(engine::ClassBuilder<RaceStartup>& b);

    static inline engine::Instance<RaceStartup> race_startup;
    engine::Ref<engine::GameObject> race_ui_panel;
    engine::Ref<racekit::RaceUI> race_ui;
    engine::Ref<engine::GameObject> cinematic_effect_cam;
    engine::Ref<engine::GameObject> player_cam;
    // The intro's shots in turn; the last becomes the player bike's own cinematic camera.
    std::array<engine::Ref<engine::GameObject>, 3> intro_cams;
    int32_t current_level = 0;
    int32_t total_levels = 30;
    engine::Ref<bikekit::RiderAnimation> bike_animation;  // becomes the player bike's rider
    engine::Ref<engine::GameObject> next_button;
    engine::Ref<engine::GameObject> mission_fail;
    engine::Ref<engine::GameObject> mission_complete;
    std::vector<std::string> character_materials;  // one outfit per rider of the garage
    engine::Ref<engine::GameObject> double_reward_button;
    int32_t total_reward = 0;

    void on_create() override;
    void on_enable() override;
    void on_start() override;
    void on_disable() override;

    engine::Routine starting_scene_effect();
    void player_won();
    void restart();
    void next_level();
    void home();
    void start_cinematic_effect();
    void race_completed();
    void rewarded_ad_button_clicked();
    void give_reward();
    void race_reward_fail_to_show();

    // The outfit of rider `index`; a stored rider outside the list rides in
    // outfit 0, with a warning.
    const std::string& rider_material(int32_t index);

    // The ad controllers' word on the rewarded ad, while this is the race's controller.
    bool listening() const override { return race_startup.get(world()) == this; }
    void reward_earned() override { give_reward(); }
    void reward_failed() override { race_reward_fail_to_show(); }

private:
    engine::Button& reward_button() const;
    ads::RewardReceivers::Connection rewards_;
    void leave_pause();
    // A scene load is on its way: a second press before it lands would skip a level.
    bool leaving();
    bool doubled_ = false;  // the rewarded ad has paid: once a race
    bool leaving_ = false;
};

}  // namespace race
