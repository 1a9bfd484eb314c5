/*
 * Writes game events into a fixed ring and builds the common ones. push goes through add, which
 * blanks the next entry and stamps it with the current frame, so set_frame has to run before a
 * frame's events are told. next_ only grows: it is both the sequence number that cursors compare
 * with and, modulo kCapacity, the place in the ring.
 */
#include "platform/engine/events.h"

namespace engine {

// With no default case a compiler can warn of a kind left out; the last return serves values
// outside the enum.
std::string_view kind_word(EventKind k) {
    switch (k) {
        case EventKind::CoinsChanged: return "coins";
        case EventKind::Bought: return "bought";
        case EventKind::Refused: return "refused";
        case EventKind::Selected: return "selected";
        case EventKind::Changed: return "changed";
        case EventKind::LevelWon: return "level-won";
        case EventKind::LevelLost: return "level-lost";
        case EventKind::RewardPaid: return "reward-paid";
        case EventKind::RewardMissed: return "reward-missed";
        case EventKind::StoreNotice: return "store-notice";
        case EventKind::Countdown: return "countdown";
        case EventKind::Go: return "go";
        case EventKind::Lap: return "lap";
        case EventKind::Fell: return "fell";
        case EventKind::RanWide: return "ran-wide";
        case EventKind::Passed: return "passed";
        case EventKind::WasPassed: return "was-passed";
        case EventKind::Finished: return "finished";
    }
    return "unknown";
}

std::string_view item_word(Item i) {
    switch (i) {
        case Item::None: return "";
        case Item::Bike: return "bike";
        case Item::Rider: return "rider";
        case Item::Upgrade: return "upgrade";
        case Item::Level: return "level";
        case Item::Avatar: return "avatar";
        case Item::Name: return "name";
        case Item::Setting: return "setting";
        case Item::Choice: return "choice";
    }
    return "";
}

namespace {
constexpr size_t kNameRoom = 48;  // more than any racer name
}  // namespace

// A frame tells its moments in place, naming only the racer (`who`): that is
// the room kept. Whatever else an event names comes with an event built
// before it is pushed, whose text has been made already.
Events::Events() {
    for (GameEvent& slot : ring_) slot.who.reserve(kNameRoom);
}

// Assigning into the entry's own strings keeps their room.
void Events::push(const GameEvent& e) {
    // add clears the entry before the copy, so e must not be a reference to that same entry of the
    // ring. The frame is not copied: add's stamp stands, whatever e.frame holds.
    GameEvent& slot = add(e.kind);
    slot.item = e.item;
    slot.player = e.player;
    slot.before = e.before;
    slot.after = e.after;
    slot.amount = e.amount;
    slot.level = e.level;
    slot.position = e.position;
    slot.lap = e.lap;
    slot.number = e.number;
    slot.time = e.time;
    slot.best = e.best;
    slot.what.assign(e.what);
    slot.bike.assign(e.bike);
    slot.who.assign(e.who);
    slot.why.assign(e.why);
    slot.text.assign(e.text);
}

GameEvent& Events::add(EventKind kind) {
    // Event 512 lands on entry 0 again, over event 0; read notices by comparing the cursor with
    // next_ - kCapacity.
    GameEvent& slot = ring_[next_ % kCapacity];
    slot.kind = kind;
    slot.item = Item::None;
    slot.player = false;
    slot.frame = frame_;
    slot.before = slot.after = slot.amount = slot.position = slot.lap = slot.number = 0;
    // level goes back to -1, as in a fresh GameEvent, where the other numbers go to 0.
    slot.level = -1;
    slot.time = slot.best = 0;
    slot.what.clear();
    slot.bike.clear();
    slot.who.clear();
    slot.why.clear();
    slot.text.clear();
    // The event counts as pushed before the caller has filled it, so the filling must be done
    // before anyone reads. The reference holds this event until kCapacity more have been added.
    ++next_;
    return slot;
}

GameEvent coins_changed(int32_t before, int32_t after, std::string_view why) {
    GameEvent e;
    e.kind = EventKind::CoinsChanged;
    e.before = before;
    e.after = after;
    e.why = why;
    return e;
}

namespace {
GameEvent about(EventKind kind, Item item, std::string_view what) {
    GameEvent e;
    e.kind = kind;
    e.item = item;
    e.what = what;
    return e;
}

GameEvent with_why(EventKind kind, std::string_view why, int32_t amount = 0) {
    GameEvent e;
    e.kind = kind;
    e.why = why;
    e.amount = amount;
    return e;
}
}  // namespace

// bike, before and after keep their defaults; for an upgrade the caller sets them on the result
// before pushing it.
GameEvent bought(Item item, std::string_view what, int32_t price) {
    GameEvent e = about(EventKind::Bought, item, what);
    e.amount = price;
    return e;
}

// coins_short travels in amount, and its default of 0 tells a reader that coins were not the
// reason.
GameEvent refused(Item item, std::string_view what, std::string_view why, int32_t coins_short) {
    GameEvent e = about(EventKind::Refused, item, what);
    e.why = why;
    e.amount = coins_short;
    return e;
}

GameEvent selected(Item item, std::string_view what) { return about(EventKind::Selected, item, what); }

GameEvent changed(Item item, std::string_view what, int32_t after) {
    GameEvent e = about(EventKind::Changed, item, what);
    e.after = after;
    return e;
}

GameEvent reward_paid(int32_t amount, std::string_view why) { return with_why(EventKind::RewardPaid, why, amount); }
GameEvent reward_missed(std::string_view why) { return with_why(EventKind::RewardMissed, why); }

GameEvent store_notice(std::string_view text) {
    GameEvent e;
    e.kind = EventKind::StoreNotice;
    e.text = text;
    return e;
}

}  // namespace engine
