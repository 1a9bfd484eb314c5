#pragma once
// The race user interface: the start countdown, the race display (speed,
// position, lap, race time, the limit to finish), the finish text, the pause panel and the
// race-complete panels with their reward lines. Labels are rewritten only when
// what they show changes.

#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/widgets.h"
#include "platform/racekit/race_types.h"

namespace racekit {

class RaceManager;

class RaceUI : public engine::Component {
    THROTTLE_CLASS(RaceUI)
public:
    static void describe(engine::ClassBuilder<RaceUI>& b);

    engine::Ref<RaceManager> race_manager;  // empty: the scene's race manager
    engine::Ref<engine::Label> countdown_text;
    engine::Ref<engine::GameObject> race_display;  // its children hide at the finish
    engine::Ref<engine::Label> speed_text;
    engine::Ref<engine::Label> position_text;
    engine::Ref<engine::Label> lap_text;
    engine::Ref<engine::Label> time_text;
    engine::Ref<engine::Label> limit_text;  // the time left to finish once every opponent is home
    engine::Ref<engine::Label> finish_text;
    engine::Ref<engine::GameObject> pause_panel;
    engine::Ref<engine::GameObject> race_complete_panel;
    engine::Ref<engine::Label> coin_text;
    engine::Ref<engine::Label> vehicle_text;
    engine::Ref<engine::Label> track_text;

    void on_start() override;
    void on_update() override;

    // After `delay` seconds, counts 3-2-1-GO and starts the race. The race
    // state becomes racing at once.
    void start_countdown(float delay);

    // The reward lines; an empty text leaves its line as it is. The game hears
    // of every call.
    void show_reward_text(std::string_view currency, std::string_view vehicle, std::string_view track);
    void show_finish();
    void stop_countdown();
    void on_state_changed(RaceState s);
    CountdownPhase countdown_phase() const { return countdown_; }
    int32_t countdown_number() const { return countdown_number_; }
    std::string_view countdown() const { return countdown_word(countdown_, countdown_number_); }
    std::string_view finish() const;

private:
    RaceManager* manager() const;
    engine::Routine countdown_routine(float delay);
    static void say(const engine::Ref<engine::Label>& label, std::string_view text);
    void show_countdown(CountdownPhase phase, int32_t number = 0);
    void refresh_display();

    CountdownPhase countdown_ = CountdownPhase::None;
    int32_t countdown_number_ = 0;
    int32_t shown_speed_ = -1, shown_position_ = -1, shown_lap_ = -1, shown_tenths_ = -1, shown_limit_ = -1;
};

}  // namespace racekit
