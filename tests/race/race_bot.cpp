/*
 * Plays single races or a whole career through the game's own inputs and console. A ride reads the
 * corners once, then each frame takes a fresh race view, has decide_riding turn it into throttle,
 * brake and steer, and steps the world. Between races go_shopping chooses what to buy and leaves
 * the doing to a callback, so the choices do not depend on how the garage is worked. The store
 * links the two halves: coins, bike and level pass through it. A race scene must be loaded before
 * ride, and a scene with the garage before shopping.
 */
#include "race/race_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "menu/character_manager.h"
#include "menu/garage_manager.h"
#include "platform/racekit/bike_physics.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/race_view.h"
#include "platform/racekit/racer.h"
#include "progress/keys.h"

namespace race_test {

namespace {

using json = nlohmann::ordered_json;

constexpr int kFps = 60;
constexpr float kInsideMargin = 1.5f;  // the inside line, metres from the edge
constexpr float kLineLead = 80;        // metres before a corner it moves to the inside
constexpr float kPassLook = 15;        // metres ahead it looks for a slower rider
// Metres between a rider and the wanted line below which that rider is in the way. It is less than
// kPassOffset, so a full step aside clears the rider.
constexpr float kSameLine = 1.3f;
constexpr float kPassOffset = 2.5f;

using Bend = TrackPlan::Bend;

}  // namespace

TrackPlan TrackPlan::read(app::Console& console) {
    std::string reply = console.handle("race track").value_or("");
    // An empty reply fails this test too, so a console that gives no answer ends in the exception
    // and not in the parser. The three characters checked are the ones cut off before parsing.
    if (reply.rfind("ok ", 0) != 0) throw std::runtime_error("race track: " + reply);
    json t = json::parse(reply.substr(3));
    TrackPlan track;
    track.length = t["length"].get<float>();
    track.half_width = t["width"].get<float>() / 2;
    for (const json& c : t["corners"])
        track.bends.push_back({c["from"].get<float>(), c["to"].get<float>(), c["radius"].get<float>(),
                               c["turn"] == "left" ? 1 : -1});
    return track;
}

// Expects `w` within one lap. The second test catches a bend that runs over the lap's end: on a
// 1000 m lap, a bend from 980 to 1020 holds w = 10, because 10 + 1000 lies inside it. The pointer
// leads into `bends`, so it lasts only while that list is unchanged.
const Bend* TrackPlan::here(float w) const {
    for (const Bend& b : bends)
        if ((w >= b.from && w <= b.to) || (w + length >= b.from && w + length <= b.to)) return &b;
    return nullptr;
}

// Wraps over the lap's end: from 950 to a bend at 20 on a 1000 m lap gives -930 + 1000 = 70. At or
// past the bend's start the gap is to its next lap, so a bend being ridden does not call for
// braking again.
float TrackPlan::gap_to(float w, const Bend& b) const {
    float g = b.from - w;
    return g <= 0 ? g + length : g;
}

// Relies on `bends` being in lap order. The whole list follows the bends still to come, which
// carries the look ahead into the next lap; on a track with few bends the same one can appear
// twice. Without bends the result is empty.
std::vector<const Bend*> TrackPlan::ahead(float w, size_t n) const {
    std::vector<const Bend*> out;
    for (const Bend& b : bends)
        if (b.from > w) out.push_back(&b);
    for (const Bend& b : bends) out.push_back(&b);
    out.resize(std::min(out.size(), n));
    return out;
}

// Works from its arguments alone and keeps nothing between frames. The line comes first, since
// both the steering and the speed for a bend depend on it; then braking, then throttle. Speeds are
// worked out in metres per second and handed back in km/h. With no player in the view, all inputs
// stay 0.
RiderInputs decide_riding(const racekit::RaceView& view, const TrackPlan& track, const racekit::BikeStats& bike,
                          const RidingStyle& style) {
    RiderInputs in;
    const racekit::RacerView* me = nullptr;
    for (const racekit::RacerView& r : view.racers)
        if (r.player) me = &r;
    if (!me) return in;
    const float w = track.wrap(me->distance), v = me->speed / racekit::kKmh, top = bike.top_speed / racekit::kKmh;
    const float edge = track.half_width - kInsideMargin;
    // A style that keeps off the inside gets its present lateral back, so a bend gives it nothing
    // to steer for.
    auto inside = [&](const Bend& b) { return style.insideLine ? static_cast<float>(b.turn) * edge : me->lateral; };
    // The speed follows from the radius of the line ridden, not of the centre: in a left bend of
    // 30 m, a bike 4 m to the left rides 26 m, one 4 m to the right 34 m. The floor of 3 m keeps
    // the radius positive.
    auto hold = [&](const Bend& b, float lateral) {
        return style.cornerShare * racekit::holdable_speed(std::max(b.radius - static_cast<float>(b.turn) * lateral, 3.0f),
                                                          bike.handling);
    };

    const Bend* here = track.here(w);
    std::vector<const Bend*> next = track.ahead(w, 3);
    float line = me->lateral;
    // The bend being ridden goes before the next one, so the bike does not leave its inside line
    // early when another bend begins within kLineLead.
    if (here) line = inside(*here);
    else if (!next.empty() && track.gap_to(w, *next[0]) < kLineLead) line = inside(*next[0]);
    if (style.overtakes)
        for (const racekit::RacerView& r : view.racers) {
            float d = r.distance - me->distance;
            // Distances are not wrapped here, so a rider a lap apart does not count as near. Each
            // rider is measured against the line as already shifted for those before. The step
            // goes towards the centre and beyond: a rider at 1.0 moves the line to -1.5.
            if (r.player || r.finished || d <= 0 || d > kPassLook || std::fabs(r.lateral - line) >= kSameLine) continue;
            line = std::clamp(r.lateral + (r.lateral > 0 ? -kPassOffset : kPassOffset), -edge, edge);
        }
    // Full steer while the line is further off than a tenth of kLineSpeed, then less in
    // proportion, so the bike settles on the line and does not swing across it.
    in.steer = std::clamp((line - me->lateral) / (racekit::kLineSpeed * 0.1f), -1.0f, 1.0f);

    // Looks past the nearest bend because a tight one behind a gentle one may need the brakes
    // first.
    for (const Bend* b : next) {
        float entry = hold(*b, inside(*b));
        // Braking distance from v² - entry² = 2 · deceleration · distance, plus the style's
        // reserve. From 50 to 30 m/s at 10 m/s² it takes (2500 - 900) / 20 = 80 m, so a reserve of
        // 1 m starts the braking at 81 m.
        float room = (v * v - entry * entry) / (2 * racekit::deceleration(bike.braking)) + style.brakeRoom;
        if (v > entry && track.gap_to(w, *b) <= room) {
            in.brake = 1;
            in.wanted_speed = entry * racekit::kKmh;
            return in;
        }
    }
    // Uses the lateral the bike has now, not the line it is heading for, since it may not be there
    // yet. Throttle is a share of top speed: 40 wanted out of 50 gives 0.8.
    float want = here ? std::min(top, hold(*here, me->lateral)) : top;
    in.throttle = std::clamp(want / top, 0.0f, 1.0f);
    in.wanted_speed = want * racekit::kKmh;
    return in;
}

namespace {

float margin_at_the_line(const racekit::RaceManager& race) {
    const racekit::Racer& me = *race.player();
    float margin = std::numeric_limits<float>::max();
    for (const auto& r : race.racers()) {
        if (r.get() == &me) continue;
        // A finished rider counts by time, negative if ahead of the player. One still out counts
        // by the way left at its present speed: 60 m at 30 m/s is 2 s. The floor of 1 avoids
        // dividing by zero for a rider who has stopped.
        float behind = r->finished() ? r->finish_time - me.finish_time
                                     : (race.finish_distance() - r->ride.distance) / std::max(r->ride.speed, 1.0f);
        margin = std::min(margin, behind);
    }
    return margin;
}

}  // namespace

// The options are filled in a lambda because game_ has to be built in the initialiser list, ahead
// of console_, which takes it.
RaceBot::RaceBot(uint64_t seed, const std::string& scene)
    : game_([&] {
          app::GameOptions o;
          o.store_path = ":memory:";
          o.seed = seed;
          o.scene = scene;
          return o;
      }()),
      console_(game_) {
    game_.start();
}

std::string RaceBot::run(const std::string& line) { return console_.handle(line).value_or(""); }

void RaceBot::frames(int n) {
    for (int i = 0; i < n; ++i) world().frame();
}

RaceResult RaceBot::ride(const RidingStyle& style) {
    racekit::RaceManager* race = racekit::RaceManager::of(world());
    if (!race) throw std::runtime_error("no race in " + world().scene_name());
    const TrackPlan track = TrackPlan::read(console_);
    engine::Input& in = world().input();
    in.set_brake(0);
    in.set_steer(0);
    in.set_throttle(1);  // open as the lights go
    while (!race->bikes_ride() && world().frame_count() < 3600) frames(1);
    const racekit::BikeStats bike = race->player()->stats();
    racekit::RaceView view;
    // At most 400 × 60 = 24,000 frames, so a bike that never reaches the finish cannot hold the
    // caller for good.
    for (int i = 0; i < 400 * kFps && !race->completed(); ++i) {
        racekit::read_race_view(world(), view);
        // The inputs are set before the frame they are meant for, from the view as the last frame
        // left it.
        const RiderInputs decided = decide_riding(view, track, bike, style);
        in.set_throttle(decided.throttle);
        in.set_brake(decided.brake);
        in.set_steer(decided.steer);
        frames(1);
    }
    const racekit::Racer& me = *race->player();
    // Taken before any further frame: the margin depends on where the others are and how fast they
    // ride as the player finishes.
    RaceResult result{me.finish_order, me.finish_time, me.best_lap, me.ride.falls, margin_at_the_line(*race)};
    // The finish shot, then the result panels.
    for (int i = 0; i < 10 * kFps && race->phase() != racekit::RacePhase::Complete; ++i) frames(1);
    // The career clicks buttons on the result panel as soon as this returns, so the panel gets a
    // second to come up.
    frames(kFps);
    return result;
}

// Writes the values straight to the store, with no coins spent. race_on calls it before
// enter_level, so they are in place when the race scene loads.
void RaceBot::store_bike(const Bike& b) {
    auto& s = game_.store();
    progress::keys::CurrentBike.write(s, b.number);
    progress::keys::Speed.write(s, b.number, b.top);
    progress::keys::Braking.write(s, b.number, b.braking);
    progress::keys::Handling.write(s, b.number, b.handling);
    progress::keys::Torque.write(s, b.number, b.torque);
}

void RaceBot::enter_level(int level) {
    progress::keys::CurrentLevel.write(game_.store(), level);
    world().load_scene(progress::scene_for_level(level));
    frames(1);
}

int RaceBot::coins() { return progress::keys::TotalCoins.read(game_.store()); }

namespace {

// The garage's choices, read from the game, each step done by the hands.
class Shopper {
public:
    Shopper(engine::World& world, const GarageHands& hands) : world_(world), hands_(hands) {}

    // Each choice reads coins and selected bike from the store again, so `hands` must have carried
    // out a step by the time it returns; otherwise the loops would go on buying the same thing.
    void shop(ShoppingPlan plan, bool lost, UpgradeOrder order) {
        auto upgrade_all = [&] {
            if (order == UpgradeOrder::RidersFirst) buy_riders();
            while (buy_upgrade(selected(), order)) {
            }
        };
        if (plan == ShoppingPlan::NextBikeFirst) {
            bool bought = false;
            while (buy_next_bike()) bought = true;
            // With no new bike and no loss the coins are kept for the next bike.
            if (bought || lost) upgrade_all();
            return;
        }
        for (;;) {
            upgrade_all();
            // Moves on only when all four values are past their caps, then goes round again to
            // upgrade the bike just bought.
            if (!all_capped(selected()) || !buy_next_bike()) return;
        }
    }

private:
    int coins() { return progress::keys::TotalCoins.read(world_.store()); }
    int selected() { return progress::keys::CurrentBike.read(world_.store()); }
    menu::GarageManager* garage() { return world_.find_component<menu::GarageManager>(); }

    bool buy_next_bike() {
        menu::GarageManager* g = garage();
        for (size_t i = 0; g && i < g->bike_attributes.size(); ++i) {
            const menu::BikeAttributes& b = g->bike_attributes[i];
            if (b.locked_status != 0) continue;
            // Stops at the first locked bike even if a later one is cheaper: with 1800 coins,
            // bikes at 2000 and then 1500 mean no purchase.
            if (coins() < b.bike_price) return false;
            const int bike = static_cast<int>(i);
            hands_({GarageStep::ShowBike, bike});
            hands_({GarageStep::BuyBike, bike});
            hands_({GarageStep::SelectBike, bike});
            return true;
        }
        return false;
    }

    // An upgrade on offer for `bike`, in the bot's order: the cheapest (among
    // equals the one that gains most on the track: handling, then top speed,
    // torque, braking), or the first of its preferences still on offer, which it
    // saves for when it cannot pay for it yet.
    bool buy_upgrade(int bike, UpgradeOrder order) {
        menu::GarageManager* g = garage();
        if (!g) return false;
        // The upgrade calls made through the console carry no bike number, so the bike has to be
        // shown first.
        hands_({GarageStep::ShowBike, bike});
        const menu::BikeAttributes& b = g->bike_attributes[static_cast<size_t>(bike)];
        struct Option {
            const char* op;
            int32_t value, cap, level;
        };
        const Option handling{"HandlingUpgrade", b.handling_value, b.max_handling, b.handling_level},
            speed{"SpeedUpgrade", b.speed_value, b.max_speed, b.speed_level},
            torque{"TorqueUpgrade", b.torque_value, b.max_torque, b.torque_level},
            braking{"BreakingUpgrade", b.braking_value, b.max_braking, b.braking_level};
        std::vector<Option> options = {handling, speed, torque, braking};
        if (order == UpgradeOrder::TopSpeedFirst) options = {speed, handling, torque, braking};
        if (order == UpgradeOrder::HandlingFirst) options = {handling, braking, torque, speed};
        const bool strict = order == UpgradeOrder::TopSpeedFirst || order == UpgradeOrder::HandlingFirst;
        const Option* best = nullptr;
        for (const Option& o : options) {
            // A value equal to its cap can still be raised once more: with a cap of 80, 80 is on
            // offer and 81 is not. all_capped uses the same comparison, and the two must stay in
            // step.
            if (o.value > o.cap) continue;
            int32_t price = menu::upgrade_price(o.level, b.bike_price);
            if (strict) {
                if (price > coins()) return false;
                best = &o;
                break;
            }
            // Only a lower price replaces the choice, so the order of `options` settles ties: with
            // 250 coins and prices of 300, 200 and 200, the second is taken and the third does not
            // displace it.
            if (price <= coins() && (!best || price < menu::upgrade_price(best->level, b.bike_price))) best = &o;
        }
        if (!best) return false;
        hands_({GarageStep::Upgrade, bike, best->op});
        return true;
    }

    // Every rider it can pay for, in the roster's order.
    void buy_riders() {
        menu::CharacterManager* riders = world_.find_component<menu::CharacterManager>();
        if (!riders) return;
        for (size_t i = 0; i < riders->character_specification.size(); ++i) {
            const menu::CharacterSpecifications& r = riders->character_specification[i];
            // One that costs too much is passed over, not saved for: 500 coins against prices of
            // 300, 400 and 200 buy the first and the third.
            if (r.lock_status != 0 || r.price > coins()) continue;
            hands_({GarageStep::BuyRider, static_cast<int>(i)});
        }
    }

    bool all_capped(int bike) {
        const menu::BikeAttributes& b = garage()->bike_attributes[static_cast<size_t>(bike)];
        return b.speed_value > b.max_speed && b.braking_value > b.max_braking && b.handling_value > b.max_handling &&
               b.torque_value > b.max_torque;
    }

    // Held by reference, so a Shopper must not outlive either; go_shopping makes and uses it in
    // one statement.
    engine::World& world_;
    const GarageHands& hands_;
};

}  // namespace

void go_shopping(engine::World& world, const GarageHands& hands, ShoppingPlan plan, bool lost, UpgradeOrder order) {
    Shopper(world, hands).shop(plan, lost, order);
}

CareerResult RaceBot::career(ShoppingPlan plan, const RidingStyle& style, bool watch_ads, int max_races,
                             UpgradeOrder order) {
    CareerResult out;
    store::PreferenceStore& s = game_.store();
    // The console's calls, as the garage's buttons make them.
    const GarageHands console_hands = [this](const GarageStep& step) {
        switch (step.kind) {
            case GarageStep::ShowBike: run("call GarageManager.ChangeCurrntBike " + std::to_string(step.index)); break;
            case GarageStep::BuyBike: run("call GarageManager.UnlockBike"); break;
            case GarageStep::SelectBike: run("call GarageManager.SelectBike"); break;
            case GarageStep::Upgrade: run(std::string("call GarageManager.") + step.op); break;
            case GarageStep::BuyRider:
                // The unlock call takes no number, so the rider to buy is set on the manager
                // first.
                world().find_component<menu::CharacterManager>()->current_character = step.index;
                run("call CharacterManager.UnlockWeapon");
                break;
        }
    };
    progress::keys::FirstInstall.write(s, progress::kFirstInstallDone);
    progress::keys::PlayerName.write(s, "Bot");
    progress::keys::TotalCoins.write(s, 500);  // the welcome gift
    world().load_scene("MainMenu");
    frames(2);
    bool lost = false;
    while (out.races < max_races) {
        go_shopping(world(), console_hands, plan, lost, order);
        // Read after the shopping, so a bike just bought is the one raced and noted. The level is
        // kept from before the race for the tests that follow it.
        const int level = progress::keys::UnlockedLevel.read(s);
        const int bike = progress::keys::CurrentBike.read(s);
        enter_level(level);
        RaceResult r = ride(style);
        ++out.races;
        out.last_level = level;
        const bool won = r.position == 1;
        lost = !won;
        if (!won) {
            ++out.losses;
            out.lost_levels.push_back(level);
        }
        // Written before the reward click below, so the coins noted do not include what that click
        // brings.
        out.story.push_back("L" + std::to_string(level) + " bike " + std::to_string(bike) + " " +
                            std::to_string(progress::keys::Speed.read(s, bike)) + "/" +
                            std::to_string(progress::keys::Braking.read(s, bike, -1)) + "/" +
                            std::to_string(progress::keys::Handling.read(s, bike, -1)) + "/" +
                            std::to_string(progress::keys::Torque.read(s, bike, -1)) + ": " + std::to_string(r.position) +
                            (won ? " won" : " lost") + ", coins " + std::to_string(coins()));
        if (won && watch_ads) {
            run("click Canvas/RaceCompletePanel/DoubleRewardButtonl");
            frames(5);
        }
        // Checked after the race is counted and any reward is taken, so the last win is part of
        // the totals.
        if (won && level == 29) {
            out.won_all = true;
            break;
        }
        // The next round shops first, so it has to be back where the garage can be found.
        run("click Canvas/RaceCompletePanel/HomeButton");
        frames(3);
    }
    return out;
}

RaceResult race_on(uint64_t seed, int level, const Bike& bike, const RidingStyle& style) {
    RaceBot bot(seed);
    bot.store_bike(bike);
    bot.enter_level(level);
    return bot.ride(style);
}

}  // namespace race_test
