#include "app/frontend/feedback.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "menu/character_manager.h"
#include "menu/garage_manager.h"
#include "menu/player_profile_handler.h"
#include "platform/engine/widgets.h"
#include "platform/engine/world.h"
#include "platform/store/preference_store.h"
#include "progress/keys.h"

namespace frontend {
namespace {

namespace keys = progress::keys;

std::string text_of(const store::PrefValue& v) {
    switch (v.type) {
        case store::PrefType::Int: return std::to_string(v.i);
        case store::PrefType::Float: return std::to_string(v.f);
        case store::PrefType::String: return v.s;
    }
    return {};
}

int32_t number(const std::string& s) {
    int32_t n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

// The roster index at the end of a per-item key ("LockStatus3" with prefix
// "LockStatus" gives 3), or -1 when the key is not that prefix and a number.
int index_after(std::string_view key, std::string_view prefix) {
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return -1;
    std::string_view rest = key.substr(prefix.size());
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    int n = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), n);
    return n;
}

template <class T>
T* find(engine::World& world) {
    return world.find_component<T>();
}

const BikeAttributes* bike(engine::World& world, int i) {
    auto* g = find<GarageManager>(world);
    if (!g || i < 0 || i >= static_cast<int>(g->bikeAttributes.size())) return nullptr;
    return &g->bikeAttributes[static_cast<size_t>(i)];
}

std::string bike_name(engine::World& world, int i) {
    const BikeAttributes* b = bike(world, i);
    return b ? b->BikeName : "bike " + std::to_string(i + 1);
}

std::string rider_name(engine::World& world, int i) {
    auto* c = find<CharacterManager>(world);
    if (!c || i < 0 || i >= static_cast<int>(c->_CharacteSpecification.size())) return "rider " + std::to_string(i + 1);
    return c->_CharacteSpecification[static_cast<size_t>(i)].CharacterName;
}

std::string on_off(const std::string& v) { return number(v) != 0 ? "on" : "off"; }

// A key the press changed, said in words. `i` is the roster index of a per-item key.
struct KeyNote {
    std::string_view prefix;  // the key, or its prefix before a roster index
    bool indexed;
    std::function<std::string(engine::World&, int i, const std::string& value)> say;
};

std::string upgraded(engine::World& world, const char* what, const store::RosterKey<int32_t>& value_key, int i) {
    std::string value = std::to_string(value_key.read(world.store(), i, 0));
    return std::string(what) + " up to " + value + " on " + bike_name(world, i);
}

const std::vector<KeyNote>& key_notes() {
    static const std::vector<KeyNote> notes = {
        {keys::LockStatus.prefix, true, [](engine::World& w, int i, const std::string&) { return "Bought " + bike_name(w, i); }},
        {keys::CharacterLock.prefix, true, [](engine::World& w, int i, const std::string&) { return "Bought " + rider_name(w, i); }},
        {keys::SpeedLevel.prefix, true, [](engine::World& w, int i, const std::string&) { return upgraded(w, "Speed", keys::Speed, i); }},
        {keys::BreakingLevel.prefix, true, [](engine::World& w, int i, const std::string&) { return upgraded(w, "Braking", keys::Breaking, i); }},
        {keys::HandlingLevel.prefix, true, [](engine::World& w, int i, const std::string&) { return upgraded(w, "Handling", keys::Handling, i); }},
        {keys::TorqueLvel.prefix, true, [](engine::World& w, int i, const std::string&) { return upgraded(w, "Torque", keys::Torque, i); }},
        {keys::CurrentBike.name, false, [](engine::World& w, int, const std::string& v) { return bike_name(w, number(v)) + " is in use"; }},
        {keys::CurrentCharacter.name, false, [](engine::World& w, int, const std::string& v) { return rider_name(w, number(v)) + " will ride"; }},
        {keys::PlayerName.name, false, [](engine::World&, int, const std::string& v) { return "Name saved: " + v; }},
        {keys::CurrentAvataar.name, false,
         [](engine::World& w, int, const std::string& v) {
             auto* p = find<PlayerProfileHandler>(w);
             int n = number(v);
             bool known = p && n >= 0 && n < static_cast<int>(p->AvatarSprites.size());
             return "Avatar: " + (known ? p->AvatarSprites[static_cast<size_t>(n)] : v);
         }},
        {keys::SoundSetting.name, false, [](engine::World&, int, const std::string& v) { return "Sound " + on_off(v); }},
        {keys::MusicSetting.name, false, [](engine::World&, int, const std::string& v) { return "Music " + on_off(v); }},
    };
    return notes;
}

// What a buying press costs, by the operation it runs (-1: it buys nothing).
long price_of(engine::World& world, const std::string& op) {
    auto* g = find<GarageManager>(world);
    const BikeAttributes* b = g ? bike(world, g->currentBike) : nullptr;
    if (op == "UnlockBike") return b ? b->BikePrice : -1;
    struct Level {
        const char* op;
        int32_t BikeAttributes::*level;
    } levels[] = {{"SpeedUpgrade", &BikeAttributes::SpeedLevel},
                  {"BreakingUpgrade", &BikeAttributes::BreakingLevel},
                  {"HandlingUpgrade", &BikeAttributes::handlingLevel},
                  {"TorqueUpgrade", &BikeAttributes::TorqueLevel}};
    for (const auto& l : levels)
        if (op == l.op) return b ? upgrade_price(b->*(l.level), b->BikePrice) : -1;
    if (op == "UnlockWeapon") {
        auto* c = find<CharacterManager>(world);
        int i = c ? c->CurrentCharacter : -1;
        if (!c || i < 0 || i >= static_cast<int>(c->_CharacteSpecification.size())) return -1;
        return c->_CharacteSpecification[static_cast<size_t>(i)].Price;
    }
    return -1;
}

std::string coin_change(int32_t before, int32_t now) {
    return now > before ? "+" + std::to_string(now - before) + " coins" : std::to_string(before - now) + " coins spent";
}

}  // namespace

std::string coins_line(int32_t before, int32_t now) { return coin_change(before, now) + ", " + std::to_string(now) + " in all"; }

void Feedback::before(engine::World& world, const engine::Button* pressed) {
    store_.clear();
    ops_.clear();
    price_ = -1;
    world.store().for_each([&](const std::string& k, const store::PrefValue& v) { store_[k] = text_of(v); });
    caption_.clear();
    if (!pressed) return;
    caption_ = pressed->caption;
    for (const auto& b : pressed->onClick)
        if (b.op) {
            ops_.push_back(b.op->name);
            price_ = std::max(price_, price_of(world, b.op->name));
        }
}

std::string Feedback::after(engine::World& world) {
    const store::PreferenceStore& st = world.store();
    std::vector<std::pair<std::string, std::string>> changed;  // key, value now
    st.for_each([&](const std::string& k, const store::PrefValue& v) {
        std::string now = text_of(v);
        auto was = store_.find(k);
        if (was == store_.end() || was->second != now) changed.emplace_back(k, std::move(now));
    });
    std::sort(changed.begin(), changed.end());
    std::string said;
    // The first note in the table that a changed key matches says what happened.
    for (const auto& note : key_notes()) {
        for (const auto& [k, now] : changed) {
            int i = note.indexed ? index_after(k, note.prefix) : (k == note.prefix ? 0 : -1);
            if (i < 0) continue;
            // A lock flag going back to 0 is no purchase.
            bool lock = note.prefix == keys::LockStatus.prefix || note.prefix == keys::CharacterLock.prefix;
            if (note.indexed && lock && number(now) == 0) continue;
            said = note.say(world, i, now);
            break;
        }
        if (!said.empty()) break;
    }
    // Selecting the bike already in use still says so.
    if (said.empty() && std::find(ops_.begin(), ops_.end(), "SelectBike") != ops_.end())
        said = bike_name(world, keys::CurrentBike.read(st)) + " is in use";
    // A free ride's track and level are kept for the ride, chosen again or not.
    bool chooses = std::any_of(ops_.begin(), ops_.end(), [](const std::string& op) { return op == "storeEnvironment" || op == "storeLevel"; });
    if (said.empty() && chooses && !caption_.empty()) said = caption_ + " chosen";
    auto coins_was = store_.find(keys::TotalCoins.name);
    int32_t before = coins_was == store_.end() ? 0 : number(coins_was->second);
    int32_t coins = keys::TotalCoins.read(st);
    if (coins != before) {
        said = said.empty() ? coins_line(before, coins) : said + " (" + coin_change(before, coins) + ")";
    } else if (price_ > coins) {
        said = "Not enough coins: " + std::to_string(price_ - coins) + " more";
    }
    return said;
}

}  // namespace frontend
