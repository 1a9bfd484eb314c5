/*
 * Turns the race manager's callbacks into changes on the scene's RaceStartup, which holds the
 * panels, cameras and level number. A result is counted first, then paid, reported as an event and
 * shown on the buttons. The next level is opened in the reward-text callback and not in the pay
 * step, which reads the unlocked level to tell whether this one was won before.
 */
#include "race/race_manager_hooks.h"

#include <cstdlib>

#include "platform/engine/events.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/currency_store.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/racer.h"
#include "progress/keys.h"
#include "race/losing_streak.h"
#include "race/cameracontroller.h"
#include "race/player_speed_manager.h"
#include "race/race_ads.h"
#include "race/race_startup.h"

namespace race {

namespace {
RaceStartup& flow(const engine::WorldApi& world) { return RaceStartup::race_startup.deref(world); }

// A reward's unlock is its own name as a key, 1 once won; a name already stored is skipped.
bool unlock_once(store::PreferenceStore& prefs, std::string_view name) {
    const store::Key<int32_t> unlock{name};
    // An empty name means the reward has no unlock of that kind: nothing is written, and the
    // caller shows no text for it.
    if (name.empty() || unlock.is_stored(prefs)) return false;
    unlock.write(prefs, 1);
    return true;
}
}  // namespace

std::string grouped_thousands(int32_t amount) {
    // Widened to 64 bits before the sign is dropped, as the lowest int32 has no positive
    // counterpart in 32 bits.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(amount)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits is left: in 1234567, before the 2 (six
        // left) and the 5 (three left). Testing i > 0 keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return amount < 0 ? "-" + out : out;
}

void RaceManagerHooks::describe(engine::ClassBuilder<RaceManagerHooks>& b) { b.base<racekit::RaceHooks>(); }

void RaceManagerHooks::on_player_spawned(racekit::RaceManager&, engine::GameObject& bike) {
    auto* speed = bike.get_component<PlayerSpeedManager>();
    if (!speed) throw engine::ScriptError("the player bike " + bike.name() + " carries no PlayerSpeedManager");
    // The intro routine reads this slot and the rider as it reaches them, so both must be set
    // before its last shot begins, ten seconds in.
    flow(world()).intro_cams.back() = speed->cinematic_camera;
    flow(world()).bike_animation = speed->player_animator;
    // The race camera chases the bike the player rides.
    if (auto* chase = world().find_component<Cameracontroller>()) chase->camera_target = &bike;
}

void RaceManagerHooks::on_countdown_finished(racekit::RaceManager&) { flow(world()).race_ui_panel->set_active(true); }

void RaceManagerHooks::on_finish_started(racekit::RaceManager&, int32_t) { flow(world()).start_cinematic_effect(); }

void RaceManagerHooks::on_race_result(racekit::RaceManager& race, int32_t position) {
    RaceStartup& f = flow(world());
    race::count_level_result(world().store(), f.current_level, position == 1);
    int32_t coins = 0;
    // The coins are set only when pay_reward returns; a step cut short leaves them at 0 for the
    // event.
    world().guard(*this, "RewardStep", [&] { coins = pay_reward(race, position); });
    tell_result(race, position, coins);
    bool won = position == 1;
    f.next_button->set_active(won);
    f.mission_complete->set_active(won);
    f.mission_fail->set_active(!won);
}

void RaceManagerHooks::tell_result(racekit::RaceManager& race, int32_t position, int32_t coins) {
    engine::GameEvent& e = world().events().add(position == 1 ? engine::EventKind::LevelWon : engine::EventKind::LevelLost);
    e.item = engine::Item::Level;
    e.level = flow(world()).current_level;
    e.position = position;
    e.amount = coins;
    if (const racekit::Racer* p = race.player()) {
        e.time = p->finish_time;
        e.best = p->best_lap;
    }
}

int32_t RaceManagerHooks::pay_reward(racekit::RaceManager& race, int32_t position) {
    RaceStartup& f = flow(world());
    auto& store = world().store();
    // Winning level 4 stores 5 in player_won, so a second race on level 4 finds 5 > 4 and pays
    // nothing, while level 5 can still pay.
    int32_t unlocked = progress::keys::UnlockedLevel.read(store);
    // Beyond the table, or a level won before: no pay, no unlock, no doubling.
    if (position < 1 || race.race_rewards.size() < static_cast<size_t>(position) || unlocked > f.current_level) {
        f.double_reward_button->set_active(false);
        return 0;
    }
    f.double_reward_button->set_active(true);
    // Positions count from 1 and the table from 0, so first place reads entry 0. The size test
    // above keeps the index inside the table.
    const racekit::RaceReward reward = race.race_rewards[static_cast<size_t>(position) - 1];
    racekit::RaceUI& ui = f.race_ui.deref();
    if (reward.currency >= 1) {
        // Kept for give_reward, which pays this amount once more if the rewarded ad is earned.
        f.total_reward = reward.currency;
        racekit::CurrencyStore::add(world(), progress::keys::TotalCoins, reward.currency, "race");
        ui.show_reward_text(grouped_thousands(reward.currency), "", "");
    }
    if (unlock_once(store, reward.vehicle)) {
        ui.show_reward_text("", reward.vehicle, "");
    }
    if (unlock_once(store, reward.track)) {
        ui.show_reward_text("", "", reward.track);
    }
    return reward.currency >= 1 ? reward.currency : 0;
}

void RaceManagerHooks::on_reward_text_shown(racekit::RaceManager&) { flow(world()).player_won(); }

void RaceManagerHooks::on_race_completed(racekit::RaceManager&) { flow(world()).race_completed(); }

void RaceManagerHooks::on_resuming(racekit::RaceManager&) { race::show_interstitial(world(), "RaceManager.Resume"); }

void RaceManagerHooks::on_resumed(racekit::RaceManager&) { flow(world()).race_ui_panel->set_active(true); }

THROTTLE_COMPONENT(RaceManagerHooks)

}  // namespace race
