#include "app/frontend/feedback.h"

#include "platform/engine/widgets.h"
#include "platform/engine/world.h"

namespace frontend {
namespace {

using engine::EventKind;
using engine::GameEvent;
using engine::Item;

std::string coin_change(int32_t before, int32_t now) {
    return now > before ? "+" + std::to_string(now - before) + " coins" : std::to_string(before - now) + " coins spent";
}

std::string refusal(const GameEvent& e) {
    if (e.why == "not enough coins") return "Not enough coins: " + std::to_string(e.amount) + " more";
    if (e.why == "at its cap") return e.what + " is at its cap on " + e.bike;
    if (e.why == "owned already") return e.what + " is yours already";
    return e.what + ": " + e.why;
}

// "Speed up to 143 on Street 250"; the free-play menu's upgrades are levels of
// a bike: "Bike1 up to level 2".
std::string upgraded(const GameEvent& e) {
    if (e.what.starts_with("level ")) return e.bike + " up to " + e.what;
    return e.what + " up to " + std::to_string(e.after) + " on " + e.bike;
}

// A free ride's choices are kept for the ride, chosen again or not: the bike
// by its number, the rest by the button that chose them ("City chosen").
std::string choice(const GameEvent& e, std::string_view caption) {
    if (e.what == "bike") return "Bike " + std::to_string(e.after + 1) + " chosen";
    return caption.empty() ? std::string() : std::string(caption) + " chosen";
}

// A rewarded ad that paid nothing, and why.
std::string reward_missed(const GameEvent& e) {
    if (e.why == "closed early") return "Ad closed early: no reward";
    if (e.why == "failed to show") return "The ad could not be shown: no reward";
    if (e.why == "not ready") return "No ad is ready yet: try again in a moment";
    return "No reward: " + e.why;
}

// The words for each kind of event a player hears of; Item::None stands for any item.
struct Words {
    EventKind kind;
    Item item;
    std::string (*say)(const GameEvent& e, std::string_view caption);
};

const Words kWords[] = {
    {EventKind::Bought, Item::Upgrade, [](const GameEvent& e, std::string_view) { return upgraded(e); }},
    // A bike bought is not yet the one ridden: the garage's Select makes it so.
    {EventKind::Bought, Item::Bike, [](const GameEvent& e, std::string_view) { return "Bought " + e.what + " \u2014 Select to ride it"; }},
    {EventKind::Bought, Item::None, [](const GameEvent& e, std::string_view) { return "Bought " + e.what; }},
    {EventKind::RewardMissed, Item::None, [](const GameEvent& e, std::string_view) { return reward_missed(e); }},
    {EventKind::Refused, Item::None, [](const GameEvent& e, std::string_view) { return refusal(e); }},
    {EventKind::Selected, Item::Bike, [](const GameEvent& e, std::string_view) { return e.what + " is in use"; }},
    {EventKind::Selected, Item::Rider, [](const GameEvent& e, std::string_view) { return e.what + " will ride"; }},
    {EventKind::Selected, Item::Avatar, [](const GameEvent& e, std::string_view) { return "Avatar: " + e.what; }},
    {EventKind::Selected, Item::Choice, [](const GameEvent& e, std::string_view caption) { return choice(e, caption); }},
    {EventKind::Changed, Item::Name, [](const GameEvent& e, std::string_view) { return "Name saved: " + e.what; }},
    {EventKind::Changed, Item::Setting,
     [](const GameEvent& e, std::string_view) { return e.what + (e.after != 0 ? " on" : " off"); }},
};

std::string words_for(const GameEvent& e, std::string_view caption) {
    for (const Words& w : kWords)
        if (w.kind == e.kind && (w.item == Item::None || w.item == e.item)) return w.say(e, caption);
    return {};
}

}  // namespace

std::string coins_line(int32_t before, int32_t now) { return coin_change(before, now) + ", " + std::to_string(now) + " in all"; }

void Telling::hear(const GameEvent& e) {
    if (e.kind == EventKind::CoinsChanged) {
        if (!coins_before_) coins_before_ = e.before;
        coins_after_ = e.after;
        return;
    }
    if (lead_.empty()) lead_ = words_for(e, caption_);
}

std::string Telling::line() const {
    const bool coins_moved = coins_before_ && *coins_before_ != coins_after_;
    if (!coins_moved) return lead_;
    if (lead_.empty()) return coins_line(*coins_before_, coins_after_);
    return lead_ + " (" + coin_change(*coins_before_, coins_after_) + ")";
}

void Feedback::before(const engine::World& world, const engine::Button* pressed) {
    from_ = world.events().now();
    caption_ = pressed ? pressed->caption : std::string();
}

std::string Feedback::after(const engine::World& world) {
    Telling telling(caption_);
    refused_ = false;
    world.events().read(from_, [&](const GameEvent& e) {
        refused_ = refused_ || e.kind == EventKind::Refused;
        telling.hear(e);
    });
    return telling.line();
}

}  // namespace frontend
