/*
 * Keeps the list of connected receivers and passes a rewarded ad's outcome along it.
 * RewardReceivers owns the list, while a Connection holds only a weak pointer to it and an id, so
 * resetting a connection after the service is gone does nothing. connect keeps the list sorted by
 * rank, which lets tell simply walk it from front to back.
 */
#include "ads/reward_receivers.h"

#include <algorithm>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/events.h"

namespace ads {

RewardReceivers::Connection& RewardReceivers::Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        reset();
        list_ = std::move(other.list_);
        id_ = other.id_;
        other.list_.reset();
    }
    return *this;
}

void RewardReceivers::Connection::reset() {
    if (auto list = list_.lock()) {
        std::erase_if(*list, [this](const Entry& e) { return e.id == id_; });
    }
    list_.reset();
}

RewardReceivers::Connection RewardReceivers::connect(RewardReceiver& receiver, const engine::Component& owner,
                                                     ReceiverRank rank, Names names) {
    const uint64_t id = next_id_++;
    auto& list = *entries_;
    // After every receiver of the same rank or an earlier one: the first connected is told first.
    auto at = std::find_if(list.begin(), list.end(), [rank](const Connection::Entry& e) { return e.rank > rank; });
    // With a RaceFlow and a Store entry in the list, for example, a second RaceFlow goes in
    // between them.
    list.insert(at, Connection::Entry{id, &receiver, &owner, rank, names});
    return Connection(entries_, id);
}

void RewardReceivers::tell_reward_earned() { tell(true); }
void RewardReceivers::tell_reward_failed() { tell(false); }
void RewardReceivers::tell_reward_missed(std::string_view why) {
    world_.events().push(engine::reward_missed(why));
    tell(false);
}

// One receiver's fault must not keep the next from hearing; one that goes
// away while another is told is not told.
void RewardReceivers::tell(bool earned) {
    // The walk goes over copied ids because a receiver may connect or disconnect others during its
    // call; one that connects meanwhile waits for the next outcome.
    std::vector<uint64_t> ids;
    for (const auto& e : *entries_) ids.push_back(e.id);
    for (uint64_t id : ids) {
        auto& list = *entries_;
        auto it = std::find_if(list.begin(), list.end(), [id](const Connection::Entry& e) { return e.id == id; });
        if (it == list.end()) continue;
        // A copy, since the call below may change the list and leave a reference into it dangling.
        const Connection::Entry e = *it;
        if (!e.receiver->listening()) continue;
        const char* op = earned ? e.names.earned : e.names.failed;
        world_.log().info("reward: " + e.owner->class_info().name + "." + op);
        world_.guard(*e.owner, op, [&] { earned ? e.receiver->reward_earned() : e.receiver->reward_failed(); });
    }
}

}  // namespace ads
