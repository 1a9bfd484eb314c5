#pragma once
// Bots that play the career as a player would: they ride each race through the
// player's own inputs, braking for the corners the race's track read-out
// gives, and between races they shop in the garage.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "app/game.h"
#include "platform/racekit/bike_physics.h"
#include "platform/racekit/race_view.h"

namespace race_test {

// How a bot rides.
struct RidingStyle {
    float cornerShare;  // of the holdable speed it takes each corner at
    float brakeRoom;    // metres of room it leaves itself before a braking point
    bool insideLine;    // takes the inside of each corner (else rides the middle)
    bool overtakes;     // changes line round a slower rider ahead
};
inline constexpr RidingStyle kNeatRider{0.99f, 1, true, true};
inline constexpr RidingStyle kAverageRider{0.95f, 6, false, true};
// Careful players of four styles: how close to the limit they take the
// corners, on which line, and how they spend (see kCarefulPlayers).
inline constexpr RidingStyle kSharpRider{1.0f, 1, true, true};
inline constexpr RidingStyle kWaryRider{0.90f, 6, false, true};
inline constexpr RidingStyle kSteadyRider{0.95f, 3, true, true};
inline constexpr RidingStyle kMiddleRider{0.97f, 2, false, true};
// Full throttle, never brakes, never steers.
inline constexpr RidingStyle kFlatOut{10, 0, false, false};

// What the bot buys between races.
enum class ShoppingPlan {
    NextBikeFirst,  // saves for the next bike; upgrades with what is left after buying it, or after a lost race
    UpgradesFirst,  // every upgrade of the bike it has, then saves for the next bike
};

// Which upgrade a bot buys when it upgrades.
enum class UpgradeOrder {
    Balanced,       // the cheapest on offer
    TopSpeedFirst,  // top speed while there is any to buy, then handling, torque, braking
    HandlingFirst,  // handling, then braking, torque, top speed
    RidersFirst,    // when it upgrades, every rider it can pay for first, then the cheapest upgrade
};

// A careful player: how it rides and how it spends.
struct CarefulPlayer {
    const char* name;
    RidingStyle style;
    ShoppingPlan plan;
    UpgradeOrder order;
};

// A bike as the garage stores it for the race: its number in the roster and its four values.
struct Bike {
    int number, top, braking, handling, torque;
};

struct RaceResult {
    int position = 0;      // 1 = first
    float time = 0;        // race seconds at the line
    float best_lap = 0;
    int falls = 0;
    // Seconds the field's fastest was behind at the line (< 0: ahead), a rider
    // still out reckoned at its speed then.
    float margin = 0;
};

struct CareerResult {
    int races = 0;
    int losses = 0;
    int last_level = 0;  // the level raced last
    std::vector<int> lost_levels;  // a level for every race lost
    bool won_all = false;
    std::vector<std::string> story;  // a line a race: level, bike, its top speed/braking/handling/torque, place
};

// The race's track as the bot rides it: its corners along the lap.
struct TrackPlan {
    struct Bend {
        float from, to, radius;
        int turn;  // 1 left, -1 right
    };
    float length = 1, half_width = 5;
    std::vector<Bend> bends;

    // Read through the console ("race track") in a race.
    static TrackPlan read(app::Console& console);
    float wrap(float d) const { return d - length * std::floor(d / length); }
    const Bend* here(float w) const;
    // The metres from `w` to where `b` begins.
    float gap_to(float w, const Bend& b) const;
    std::vector<const Bend*> ahead(float w, size_t n) const;
};

// One frame's riding as the bot decides it from what the race shows.
struct RiderInputs {
    float throttle = 0, brake = 0, steer = 0;
    float wanted_speed = 0;  // km/h the throttle aims for
};
RiderInputs decide_riding(const racekit::RaceView& view, const TrackPlan& track, const racekit::BikeStats& bike,
                          const RidingStyle& style);

// What the bot does in the garage, whatever door it does it through (the
// console's calls, a front end's taps).
struct GarageStep {
    enum Kind { ShowBike, BuyBike, SelectBike, Upgrade, BuyRider } kind;
    int index = 0;           // the bike shown or bought, the rider bought
    const char* op = "";     // for Upgrade: GarageManager's operation ("SpeedUpgrade", …)
};
using GarageHands = std::function<void(const GarageStep&)>;

// Between races: what a careful player buys with its coins, done by `hands`.
void go_shopping(engine::World& world, const GarageHands& hands, ShoppingPlan plan, bool lost, UpgradeOrder order);

class RaceBot {
public:
    explicit RaceBot(uint64_t seed, const std::string& scene = "MainMenu");

    // Rides the race scene that is loaded, from the intro to the result.
    RaceResult ride(const RidingStyle& style);
    // Stores `bike` as the garage would and selects it.
    void store_bike(const Bike& bike);
    // Loads the race of `level` as the career ladder does.
    void enter_level(int level);
    // From the main menu: races the career until level 29 is won or `max_races` have run.
    CareerResult career(ShoppingPlan plan, const RidingStyle& style, bool watch_ads, int max_races,
                        UpgradeOrder order = UpgradeOrder::Balanced);

    std::string run(const std::string& line);
    void frames(int n);
    app::Game& game() { return game_; }
    engine::World& world() { return game_.world(); }

private:
    int coins();

    app::Game game_;
    app::Console console_;
};

// Careful players of at least four styles: braking margins from 90 % to 100 %
// of what the bike holds, middle or inside line, and the four upgrade orders.
inline const CarefulPlayer kCarefulPlayers[] = {
    {"at the limit, inside, top speed first", kSharpRider, ShoppingPlan::NextBikeFirst, UpgradeOrder::TopSpeedFirst},
    {"90 %, middle line, handling first", kWaryRider, ShoppingPlan::UpgradesFirst, UpgradeOrder::HandlingFirst},
    {"95 %, inside, balanced", kSteadyRider, ShoppingPlan::UpgradesFirst, UpgradeOrder::Balanced},
    {"97 %, middle line, riders first", kMiddleRider, ShoppingPlan::NextBikeFirst, UpgradeOrder::RidersFirst},
};

// One race of `level` on `bike`, in a game of its own.
RaceResult race_on(uint64_t seed, int level, const Bike& bike, const RidingStyle& style);

}  // namespace race_test
