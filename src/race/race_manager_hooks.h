#pragma once
// The game's side of the race manager: hands the spawned bike's camera and
// rider to RaceStartup and the bike to the race's chase camera, shows the
// in-race panel, runs the finish shot, pays the reward and opens the next
// level, and shows an interstitial on resume.

#include <cstdint>
#include <string>

#include "platform/racekit/race_hooks.h"

namespace race {

class RaceStartup;

class RaceManagerHooks : public racekit::RaceHooks {
    THROTTLE_CLASS(RaceManagerHooks)
public:
    static void describe(engine::ClassBuilder<RaceManagerHooks>& b);

    void on_player_spawned(racekit::RaceManager& race, engine::GameObject& bike) override;
    void on_countdown_finished(racekit::RaceManager& race) override;
    void on_finish_started(racekit::RaceManager& race, int32_t position) override;
    void on_race_result(racekit::RaceManager& race, int32_t position) override;
    void on_reward_text_shown(racekit::RaceManager& race) override;
    void on_race_completed(racekit::RaceManager& race) override;
    void on_resuming(racekit::RaceManager& race) override;
    void on_resumed(racekit::RaceManager& race) override;

    // The reward step for finishing position `position` (1 = first); the coins paid.
    int32_t pay_reward(racekit::RaceManager& race, int32_t position);

private:
    void tell_result(racekit::RaceManager& race, int32_t position, int32_t coins);
};

// 1234567 as "1,234,567".
std::string grouped_thousands(int32_t amount);

}  // namespace race
