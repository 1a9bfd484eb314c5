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
#include "platform/racing/race_types.h"

namespace racing {

class RaceManager;

class RaceUI : public engine::Component {
    THROTTLE_CLASS(RaceUI)
public:
    static void describe(engine::ClassBuilder<RaceUI>& b);

    engine::Ref<RaceManager> raceManager;  // empty: the scene's race manager
    engine::Ref<engine::Label> countdownText;
    engine::Ref<engine::GameObject> raceDisplay;  // its children hide at the finish
    engine::Ref<engine::Label> speedText;
    engine::Ref<engine::Label> positionText;
    engine::Ref<engine::Label> lapText;
    engine::Ref<engine::Label> timeText;
    engine::Ref<engine::Label> limitText;  // the time left to finish once every opponent is home
    engine::Ref<engine::Label> finishText;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> raceCompletePanel;
    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::Label> vehicleText;
    engine::Ref<engine::Label> trackText;

    void on_start() override;
    void on_update() override;

    // After `delay` seconds, counts 3-2-1-GO and starts the race. The race
    // state becomes racing at once.
    void StartCountdown(float delay);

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
    engine::Routine Countdown(float delay);
    static void say(const engine::Ref<engine::Label>& label, std::string_view text);
    void show_countdown(CountdownPhase phase, int32_t number = 0);
    void refresh_display();

    CountdownPhase countdown_ = CountdownPhase::None;
    int32_t countdown_number_ = 0;
    int32_t shown_speed_ = -1, shown_position_ = -1, shown_lap_ = -1, shown_tenths_ = -1, shown_limit_ = -1;
};

}  // namespace racing
