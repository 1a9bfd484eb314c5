/*
 * Runs the start countdown and keeps the race's labels and panels up to date. The countdown is a
 * routine: it waits, shows each number and posts an event for it, then tells the race manager to
 * start the race at GO. During play, each update reads the manager and its player, reduces every
 * figure to a whole number and rewrites a label when that number differs from the one last shown.
 * The countdown phase and number live in fields of their own, so displays can read them even when
 * no label is set.
 */
#include "platform/racekit/race_ui.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/events.h"
#include "platform/engine/hot.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/lap_records.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/racer.h"

namespace racekit {

namespace {
constexpr std::string_view kFinishText = "RACE COMPLETED";

void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->set_active(on);
}
}  // namespace

void RaceUI::describe(engine::ClassBuilder<RaceUI>& b) {
    b.field("raceManager", &RaceUI::race_manager);
    b.field("countdownText", &RaceUI::countdown_text);
    b.field("raceDisplay", &RaceUI::race_display);
    b.field("speedText", &RaceUI::speed_text);
    b.field("positionText", &RaceUI::position_text);
    b.field("lapText", &RaceUI::lap_text);
    b.field("timeText", &RaceUI::time_text);
    b.field("limitText", &RaceUI::limit_text);
    b.field("finishText", &RaceUI::finish_text);
    b.field("pausePanel", &RaceUI::pause_panel);
    b.field("raceCompletePanel", &RaceUI::race_complete_panel);
    b.field("coinText", &RaceUI::coin_text);
    b.field("vehicleText", &RaceUI::vehicle_text);
    b.field("trackText", &RaceUI::track_text);
    b.op("StartCountdown", &RaceUI::start_countdown);
}

// A manager set on the component wins over the one looked up in the world. The result can be null,
// so every caller tests it.
THROTTLE_HOT RaceManager* RaceUI::manager() const {
    if (RaceManager* m = race_manager.get()) return m;
    return RaceManager::of(world());
}

void RaceUI::say(const engine::Ref<engine::Label>& label, std::string_view text) {
    if (engine::Label* l = label.get()) l->text.assign(text.data(), text.size());
}

void RaceUI::on_start() {
    // Room for every figure the display shows, so a race frame builds no string.
    for (const auto* l : {&countdown_text, &speed_text, &position_text, &lap_text, &time_text, &limit_text, &finish_text})
        if (engine::Label* label = l->get()) label->text.reserve(32);
    show(pause_panel, false);
    show(race_complete_panel, false);
    show_countdown(CountdownPhase::None);
    say(finish_text, "");
    // The text is emptied as well as hidden, because finish() reads the label's text whether or
    // not the label is showing.
    if (engine::Label* f = finish_text.get()) f->game_object().set_active(false);
}

void RaceUI::start_countdown(float delay) {
    RaceManager* m = manager();
    if (!m) throw engine::ScriptError("no race manager in the scene");
    // A refusal must end the call here, or a second routine would count alongside the first.
    if (!m->begin_countdown()) {
        log().warning("RaceUI: the countdown has already begun");
        return;
    }
    start_routine(countdown_routine(delay), "Countdown");
}

// With a delay of 2, the numbers 3, 2 and 1 show at 2, 3 and 4 seconds, GO and the race start come
// at 5, and the label clears at 6.
engine::Routine RaceUI::countdown_routine(float delay) {
    co_await engine::wait_seconds(delay);
    for (int32_t n = 3; n >= 1; --n) {
        show_countdown(CountdownPhase::Number, n);
        engine::GameEvent& e = world().events().add(engine::EventKind::Countdown);
        e.number = n;
        co_await engine::wait_seconds(1);
    }
    show_countdown(CountdownPhase::Go);
    // Looked up again after the waits instead of held across them, so a manager that has gone by
    // now is skipped.
    if (RaceManager* m = manager()) m->start_race();
    co_await engine::wait_seconds(1);
    show_countdown(CountdownPhase::None);
}

// The label shows what the countdown is at; displays that draw it themselves read the phase.
void RaceUI::show_countdown(CountdownPhase phase, int32_t number) {
    // Both fields are set before the label is written, because countdown() builds its word from
    // them.
    countdown_ = phase;
    countdown_number_ = number;
    say(countdown_text, countdown());
}

void RaceUI::stop_countdown() {
    stop_routine("Countdown");
    // The stopped routine never reaches its own last step, so the phase is cleared here.
    show_countdown(CountdownPhase::None);
}

void RaceUI::show_finish() {
    if (engine::GameObject* d = race_display.get())
        for (const auto& child : d->children()) child->set_active(false);
    say(finish_text, kFinishText);
    // Switched on after the children are hidden, so the label still shows if it is one of them.
    if (engine::Label* f = finish_text.get()) f->game_object().set_active(true);
}

void RaceUI::on_state_changed(RaceState s) {
    show(pause_panel, s == RaceState::Paused);
    if (s == RaceState::Complete) {
        // Hiding the label keeps its text, so finish() still returns it behind the complete panel.
        if (engine::Label* f = finish_text.get()) f->game_object().set_active(false);
        show(race_complete_panel, true);
    }
}

void RaceUI::show_reward_text(std::string_view currency, std::string_view vehicle, std::string_view track) {
    if (!currency.empty()) say(coin_text, "You won : " + std::string(currency) + " Coins");
    if (!vehicle.empty()) say(vehicle_text, "You Unlocked : " + std::string(vehicle));
    if (!track.empty()) say(track_text, "You Unlocked : " + std::string(track));
    if (RaceManager* m = manager()) m->call_hooks("RewardText", [&](RaceHooks& h) { h.on_reward_text_shown(*m); });
}

// The view points into the label's own text, so it holds until that text is next written.
std::string_view RaceUI::finish() const {
    engine::Label* l = finish_text.get();
    return l ? std::string_view(l->text) : std::string_view{};
}

THROTTLE_HOT void RaceUI::on_update() { refresh_display(); }

THROTTLE_HOT void RaceUI::refresh_display() {
    RaceManager* m = manager();
    Racer* p = m ? m->player() : nullptr;
    if (!p) return;
    char buf[32];
    int32_t speed = static_cast<int32_t>(std::lround(p->speed_kmh()));
    if (speed != shown_speed_) {
        shown_speed_ = speed;
        int n = std::snprintf(buf, sizeof buf, "%d km/h", static_cast<int>(speed));
        // snprintf returns the full length even when it cuts the text, so the view is right only
        // while the text fits the buffer. The longest formats here, the lap and limit lines, need
        // at most 27 of the 32 characters.
        say(speed_text, std::string_view(buf, static_cast<size_t>(n)));
    }
    if (p->position != shown_position_) {
        shown_position_ = p->position;
        int n = std::snprintf(buf, sizeof buf, "%d/%d", static_cast<int>(p->position), static_cast<int>(m->racers().size()));
        say(position_text, std::string_view(buf, static_cast<size_t>(n)));
    }
    // A lap setting of 0 or less is shown as one lap.
    int32_t laps = std::max(m->race_settings.laps, 1);
    int32_t lap = m->lap_of(*p);
    if (lap != shown_lap_) {
        shown_lap_ = lap;
        int n = std::snprintf(buf, sizeof buf, "Lap %d/%d", static_cast<int>(lap), static_cast<int>(laps));
        say(lap_text, std::string_view(buf, static_cast<size_t>(n)));
    }
    const float time = m->race_time();
    // The cast drops the fraction, so 1e-3 first lifts a product just short of a whole tenth:
    // 122.9995 becomes 123, not 122. The cap keeps the product within an int32_t; past 5999
    // seconds it stays at 59990 and the label is no longer rewritten.
    int32_t tenths = static_cast<int32_t>(std::min(time, 5999.0f) * 10 + 1e-3f);
    if (tenths != shown_tenths_) {
        shown_tenths_ = tenths;
        int n = write_time_text(buf, sizeof buf, time);
        say(time_text, std::string_view(buf, static_cast<size_t>(n)));
    }
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when nothing is left. With no
    // limit running, or the race completed, -1 gives a length of 0 below, which empties the label.
    int32_t limit = m->finish_limit() < 0 || m->completed() ? -1 : static_cast<int32_t>(std::ceil(m->finish_limit()));
    if (limit != shown_limit_) {
        shown_limit_ = limit;
        int n = limit < 0 ? 0 : std::snprintf(buf, sizeof buf, "Finish within %d s", static_cast<int>(limit));
        say(limit_text, std::string_view(buf, static_cast<size_t>(n)));
    }
}

THROTTLE_COMPONENT(RaceUI)

}  // namespace racekit
