// log, sounds, loads, urls, audio, events: what happened since the last call
#include "app/console/console.h"
#include "app/console/front_end_state.h"
#include "platform/engine/events.h"
#include "platform/engine/field_json.h"
#include "platform/engine/world.h"

namespace app {
namespace {

// The common reply of the four commands below. The texts move into a JSON array of strings, so an
// empty list replies with [] and not with a bare "done".
Reply lines(const Args& a, std::vector<std::string> got) {
    if (!a.empty()) return Reply::fail("takes no arguments");
    return Reply::with(nlohmann::ordered_json(std::move(got)));
}

Reply log(Console& c, const Args& a) { return lines(a, c.world().log().take()); }
Reply sounds(Console& c, const Args& a) { return lines(a, c.world().audio().take_played()); }
Reply loads(Console& c, const Args& a) { return lines(a, c.world().take_loads()); }
Reply urls(Console& c, const Args& a) { return lines(a, c.world().take_urls()); }

// Reads the current settings and takes nothing away, so asking twice gives the same answer as long
// as the world has not changed in between.
Reply audio(Console& c, const Args& a) {
    if (!a.empty()) return Reply::fail("usage: audio");
    const auto& au = c.world().audio();
    return Reply::with({{"paused", au.paused}, {"masterVolume", engine::float_json(au.master_volume)}});
}

// ---- events ----

// The facts an event carries, by the names the console gives them.
enum class Fact { Item, What, Bike, Why, Text, Who, Player, Before, After, Price, Short, Coins, Level, Position, Lap, Number, Time, Best, Index, On };

// One row of the table: an event kind and the facts told for it, in the order their keys appear in
// the JSON.
struct KindFacts {
    engine::EventKind kind;
    std::vector<Fact> facts;
};

// Built once, on first use. A kind without a row is still told, but with its kind and frame alone,
// so a new kind that carries facts needs a row here, and a new Fact needs its case in put_fact.
// The order within a row shows in the output, because ordered_json keeps the order of insertion.
const std::vector<KindFacts>& kind_facts() {
    using K = engine::EventKind;
    using F = Fact;
    static const std::vector<KindFacts> table = {
        {K::CoinsChanged, {F::Before, F::After, F::Why}},
        {K::Bought, {F::Item, F::What, F::Bike, F::Price, F::Before, F::After}},
        {K::Refused, {F::Item, F::What, F::Bike, F::Why, F::Short}},
        {K::Selected, {F::Item, F::What, F::Index}},
        {K::Changed, {F::Item, F::What, F::On}},
        {K::LevelWon, {F::Level, F::Position, F::Coins, F::Time, F::Best}},
        {K::LevelLost, {F::Level, F::Position, F::Time, F::Best}},
        {K::RewardPaid, {F::Coins, F::Why}},
        {K::RewardMissed, {F::Why}},
        {K::StoreNotice, {F::Text}},
        {K::Countdown, {F::Number}},
        {K::Go, {}},
        {K::Lap, {F::Who, F::Player, F::Lap, F::Time}},
        {K::Fell, {F::Who, F::Player}},
        {K::RanWide, {F::Who, F::Player}},
        {K::Passed, {F::Who, F::Position}},
        {K::WasPassed, {F::Who, F::Position}},
        {K::Finished, {F::Who, F::Player, F::Position, F::Time}},
    };
    return table;
}

// Writes one fact; some apply only to some items (an upgrade's values, a
// free-play choice's index, a switch's on or off) and a bike only when named.
void put_fact(nlohmann::ordered_json& j, Fact f, const engine::GameEvent& e) {
    using engine::Item;
    // The table row says which facts a kind may have; the item then narrows them. Bought lists
    // Before and After, yet they are written only when the item bought is an upgrade, while
    // CoinsChanged has them whatever its item.
    const bool upgrade = e.item == Item::Upgrade;
    switch (f) {
        case Fact::Item: j["item"] = engine::item_word(e.item); break;
        case Fact::What: j["what"] = e.what; break;
        case Fact::Bike: if (!e.bike.empty()) j["bike"] = e.bike; break;
        case Fact::Why: j["why"] = e.why; break;
        case Fact::Text: j["text"] = e.text; break;
        case Fact::Who: j["who"] = e.who; break;
        case Fact::Player: j["player"] = e.player; break;
        case Fact::Before: if (upgrade || e.kind == engine::EventKind::CoinsChanged) j["before"] = e.before; break;
        case Fact::After: if (upgrade || e.kind == engine::EventKind::CoinsChanged) j["after"] = e.after; break;
        // Price, Short and Coins all read e.amount, and the row of the event's kind decides the
        // name: Bought tells it as price, Refused as short, LevelWon and RewardPaid as coins.
        case Fact::Price: j["price"] = e.amount; break;
        case Fact::Short: j["short"] = e.amount; break;
        case Fact::Coins: j["coins"] = e.amount; break;
        case Fact::Level: j["level"] = e.level; break;
        case Fact::Position: j["position"] = e.position; break;
        case Fact::Lap: j["lap"] = e.lap; break;
        case Fact::Number: j["number"] = e.number; break;
        case Fact::Time: j["time"] = engine::float_json(e.time); break;
        // A best time of zero or less means there is none: the key stays, with null as its value.
        case Fact::Best: j["best"] = e.best > 0 ? engine::float_json(e.best) : nlohmann::ordered_json(); break;
        // Index and On both reuse e.after. For a choice it is the index itself; for a setting 0
        // reads as off and anything else as on.
        case Fact::Index: if (e.item == Item::Choice) j["index"] = e.after; break;
        case Fact::On: if (e.item == Item::Setting) j["on"] = e.after != 0; break;
    }
}

// Each event starts with its kind and frame, and the facts of its row follow. Go has an empty row,
// so it ends up with just those two keys.
nlohmann::ordered_json event_json(const engine::GameEvent& e) {
    nlohmann::ordered_json j = {{"kind", engine::kind_word(e.kind)}, {"frame", e.frame}};
    for (const KindFacts& k : kind_facts())
        if (k.kind == e.kind)
            for (Fact f : k.facts) put_fact(j, f, e);
    return j;
}

Reply events(Console& c, const Args& a) {
    if (!a.empty()) return Reply::fail("takes no arguments");
    // Taken by reference, since this cursor is what remembers, from one call to the next, how far
    // the console has read.
    auto& seen = c.world().service<FrontEndState>().events_seen;
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    const uint64_t missed = c.world().events().read(seen, [&](const engine::GameEvent& e) { out.push_back(event_json(e)); });
    // The loss is told as a warning in the world's log, which keeps the reply a plain array of
    // events.
    if (missed > 0) c.world().log().warning("events: " + std::to_string(missed) + " too old to tell were dropped");
    return Reply::with(std::move(out));
}

// These objects are constructed at static initialisation, each pairing a command word with its
// function above.
ConsoleCommand log_cmd("log", log);
ConsoleCommand sounds_cmd("sounds", sounds);
ConsoleCommand loads_cmd("loads", loads);
ConsoleCommand urls_cmd("urls", urls);
ConsoleCommand audio_cmd("audio", audio);
ConsoleCommand events_cmd("events", events);

}  // namespace
}  // namespace app
