#pragma once
// What happened in the game, told where it happens: the wallet when coins
// change, the garage when a purchase goes through or is refused, the race when
// a rider falls or passes. Game code pushes events into its world's queue;
// front ends and the console read them, each from where it last read, so no
// reader takes events from another.
//
//   world().events().push(engine::coins_changed(before, after, "upgrade"));
//
//   engine::EventCursor seen;                     // a reader's own place
//   world.events().read(seen, [&](const engine::GameEvent& e) { show(e); });
//
// The queue keeps the latest kCapacity events in a ring whose entries are
// built once, with room for names, so a frame that tells of a pass allocates
// nothing. A reader that falls further behind than that
// misses the oldest and is told how many.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Each kind's facts are the GameEvent fields named in its comment.
enum class EventKind : uint8_t {
    CoinsChanged,  // before, after; why: what moved them ("purchase", "upgrade", "race", "double reward", "free coins", "welcome gift", …)
    Bought,        // item, what (the bike, rider or upgrade), bike (an upgrade's bike), amount = price; an upgrade: before, after = the value
    Refused,       // item, what, why ("not enough coins", "at its cap", "locked", …), amount = coins short (0 unless for coins)
    Selected,      // item, what: the bike or rider in use now, the avatar, a free-play choice (after = its index)
    Changed,       // item, what: a setting or the name (what = "Sound" or "Music", after = 1 on / 0 off; what = the new name)
    LevelWon,      // level, position, amount = coins won, time = the player's time, best = the best lap here
    LevelLost,     // level, position (0: no finish), time, best
    RewardPaid,    // amount = coins, why ("double reward", "free coins")
    RewardMissed,  // why ("closed early", "failed to show", "not ready")
    StoreNotice,   // text: the store's own words (cannot save, moved aside, saving again)
    Countdown,     // number: 3, 2, 1
    Go,            // the race starts
    Lap,           // who, player, lap (the lap just completed, 1-based), time = its time
    Fell,          // who, player
    RanWide,       // who, player
    Passed,        // who: the rider the player passed, position = the player's place now
    WasPassed,     // who: the rider who passed the player, position = the player's place now
    Finished,      // who, player, position, time = race seconds at the line
};

// What a menu event is about.
enum class Item : uint8_t { None, Bike, Rider, Upgrade, Level, Avatar, Name, Setting, Choice };

struct GameEvent {
    EventKind kind = EventKind::CoinsChanged;
    Item item = Item::None;
    bool player = false;  // a race event about the player's own bike
    int64_t frame = 0;    // the frame it happened in
    int32_t before = 0, after = 0;
    int32_t amount = 0;
    int32_t level = -1;
    int32_t position = 0;
    int32_t lap = 0;
    int32_t number = 0;
    float time = 0;  // seconds
    float best = 0;  // seconds; 0: none
    std::string what, bike, who, why, text;
};

// The words the console and recordings use for each kind ("coins", "bought", …).
std::string_view kind_word(EventKind k);
std::string_view item_word(Item i);

// A reader's place in the queue: the sequence number of the next event it has not read.
struct EventCursor {
    uint64_t next = 0;
};

class Events {
public:
    static constexpr size_t kCapacity = 512;

    Events();

    // Fills the next entry (its strings keep their room) and stamps it.
    void push(const GameEvent& e);
    // The next entry, blank but for its kind and frame, to be filled in place:
    // a race frame's events are told without building one first.
    GameEvent& add(EventKind kind);

    // Calls f for every event the reader has not read, oldest first, and moves
    // the cursor past them. Returns how many were missed (overwritten before
    // they were read).
    template <class F>
    uint64_t read(EventCursor& cursor, F&& f) const {
        uint64_t missed = 0;
        if (next_ > kCapacity && cursor.next < next_ - kCapacity) {
            missed = next_ - kCapacity - cursor.next;
            cursor.next = next_ - kCapacity;
        }
        for (; cursor.next < next_; ++cursor.next) f(ring_[cursor.next % kCapacity]);
        return missed;
    }
    // A cursor that reads only what comes from now on.
    EventCursor now() const { return {next_}; }
    uint64_t count() const { return next_; }  // events pushed since the world began

    void set_frame(int64_t frame) { frame_ = frame; }

private:
    std::array<GameEvent, kCapacity> ring_;
    uint64_t next_ = 0;
    int64_t frame_ = 0;
};

// ---- building events where they happen ----

GameEvent coins_changed(int32_t before, int32_t after, std::string_view why);
GameEvent bought(Item item, std::string_view what, int32_t price);
GameEvent refused(Item item, std::string_view what, std::string_view why, int32_t coins_short = 0);
GameEvent selected(Item item, std::string_view what);
GameEvent changed(Item item, std::string_view what, int32_t after = 0);
GameEvent reward_paid(int32_t amount, std::string_view why);
GameEvent reward_missed(std::string_view why);
GameEvent store_notice(std::string_view text);

}  // namespace engine
