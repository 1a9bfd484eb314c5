/*
 * Formats second counts and runs the countdown. on_start fills the labels and keeps the starting
 * time. on_update then starts tick whenever time is left and none is running. The clock flag links
 * the two: on_update raises it before starting tick, and tick lowers it after its wait, so two
 * ticks never overlap.
 */
#include "race/time_counter.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "progress/keys.h"
#include "race/check_points.h"
#include "platform/engine/world_api.h"

namespace race {

std::string clock_text(float seconds) {
    // A stored time that is not a number of seconds shows as an empty clock.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e9f) return "00:00";
    // For 125.7 the quotient 2.095 floors to 2 and the remainder 5.7 to 5, giving "02:05". Minutes
    // are not wrapped into hours, so 3600 gives "60:00".
    long long minutes = static_cast<long long>(std::floor(seconds / 60.0f));
    long long secs = static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, secs);
    return buf;
}

void TimeCounter::describe(engine::ClassBuilder<TimeCounter>& b) {
    b.field("timeLeft", &TimeCounter::time_left);
    b.field("besttime", &TimeCounter::best_time);
    b.field("Grandtotal_Time", &TimeCounter::grand_total_time);
    b.field("BesttimeText", &TimeCounter::best_time_text);
    b.field("LapText", &TimeCounter::lap_text);
    b.field("TotalLapText", &TimeCounter::total_lap_text);
    b.field("Total_Lap", &TimeCounter::total_lap);
    b.field("LapNumber", &TimeCounter::lap_number);
    b.field("LapCompleteTime", &TimeCounter::lap_complete_time);
    b.field("MystartTime", &TimeCounter::my_start_time);
    b.field("text", &TimeCounter::text);
    b.field("clock", &TimeCounter::clock);
    b.field("mins", &TimeCounter::mins);
    b.field("secs", &TimeCounter::secs);
    b.field("StoreTime", &TimeCounter::store_time);
    b.field("Point", &TimeCounter::point);
    b.field("Flag", &TimeCounter::flag);
    b.routine("tick", &TimeCounter::tick);
}

void TimeCounter::on_start() {
    // Kept before tick starts lowering time_left.
    store_time = time_left;
    best_time = std::numeric_limits<float>::infinity();
    total_lap_text->text = "/" + std::to_string(total_lap);
    best_time_text->text = clock_text(progress::keys::BestTime.read(world().store()));
}

void TimeCounter::on_update() {
    // Grows on every update, whether or not the countdown still runs.
    lap_complete_time += world().delta_time();
    if (time_left > 0 && !clock) {
        clock = true;
        start_routine("tick");
    }
    // Said once, when the clock has run out.
    if (time_left == 0 && !over_) {
        over_ = true;
        log().info("GAME OVER");
    }
}

engine::Routine TimeCounter::tick() {
    // The second is taken and shown before the wait, so a start of 60 reads 00:59 once the first
    // tick has run.
    time_left -= 1;
    text->text = clock_text(time_left);
    co_await engine::wait_seconds(1);
    clock = false;
}

THROTTLE_COMPONENT(TimeCounter)

}  // namespace race
