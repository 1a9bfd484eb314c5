/*
 * Counts a riding scene's time down in one-second steps and writes it to a label. The update
 * starts the tick routine when time is left and the clock flag is down; the routine takes off a
 * second, waits, and lowers the flag for the next round.
 */
#include "race/time_counter.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "progress/keys.h"
#include "race/check_points.h"
#include "platform/engine/world_api.h"

std::string clock_text(float seconds) {
    // A stored time that is not a number of seconds shows as an empty clock.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e9f) return "00:00";
    // For 125.7 seconds this gives 2 minutes, and the remainder of 5.7 gives 5 seconds, so the
    // text is "02:05". The bound above also keeps both casts within range.
    long long minutes = static_cast<long long>(std::floor(seconds / 60.0f));
    long long secs = static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, secs);
    return buf;
}

void TimeCounter::describe(engine::ClassBuilder<TimeCounter>& b) {
    b.field("timeLeft", &TimeCounter::timeLeft);
    b.field("besttime", &TimeCounter::besttime);
    b.field("Grandtotal_Time", &TimeCounter::Grandtotal_Time);
    b.field("BesttimeText", &TimeCounter::BesttimeText);
    b.field("LapText", &TimeCounter::LapText);
    b.field("TotalLapText", &TimeCounter::TotalLapText);
    b.field("Total_Lap", &TimeCounter::Total_Lap);
    b.field("LapNumber", &TimeCounter::LapNumber);
    b.field("LapCompleteTime", &TimeCounter::LapCompleteTime);
    b.field("MystartTime", &TimeCounter::MystartTime);
    b.field("text", &TimeCounter::text);
    b.field("clock", &TimeCounter::clock);
    b.field("mins", &TimeCounter::mins);
    b.field("secs", &TimeCounter::secs);
    b.field("StoreTime", &TimeCounter::StoreTime);
    b.field("Point", &TimeCounter::Point);
    b.field("Flag", &TimeCounter::Flag);
    // The update starts the routine by this name, so the two strings must stay the same.
    b.routine("tick", &TimeCounter::tick);
}

void TimeCounter::on_start() {
    StoreTime = timeLeft;
    besttime = std::numeric_limits<float>::infinity();
    TotalLapText->text = "/" + std::to_string(Total_Lap);
    BesttimeText->text = clock_text(progress::keys::BestTime.read(world().store()));
}

void TimeCounter::on_update() {
    LapCompleteTime += world().delta_time();
    if (timeLeft > 0 && !clock) {
        // Raised before the routine starts, so updates during its one-second wait don't start a
        // second one and count double.
        clock = true;
        start_routine("tick");
    }
    // Said once, when the clock has run out.
    if (timeLeft == 0 && !over_) {
        over_ = true;
        log().info("GAME OVER");
    }
}

engine::Routine TimeCounter::tick() {
    timeLeft -= 1;
    text->text = clock_text(timeLeft);
    co_await engine::wait_seconds(1);
    // Lowered after the wait, which lets a later update start the next second.
    clock = false;
}

THROTTLE_COMPONENT(TimeCounter)
