#pragma once
// The screens that hear how a rewarded ad went. A screen connects while it is
// enabled and is told in its rank's order: the race flow controller first,
// then the store. The ad controllers tell whoever is connected at that moment
// and know nothing of which screens those are. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/services.h"
#include "platform/engine/world_api.h"

namespace engine {
class Component;
}

namespace ads {

class RewardReceiver {
public:
    virtual void reward_earned() = 0;  // the player watched a rewarded ad to its reward
    virtual void reward_failed() = 0;  // a rewarded ad could not be loaded or shown
    // Connected but not to be told now (a second copy of a screen, say).
    virtual bool listening() const { return true; }

protected:
    ~RewardReceiver() = default;
};

// Who is told first.
enum class ReceiverRank : uint8_t { RaceFlow, Store, Last };

class RewardReceivers : public engine::Service {
public:
    explicit RewardReceivers(engine::WorldApi& world) : world_(world) {}
    static RewardReceivers& of(engine::WorldApi& world) { return world.service<RewardReceivers>(); }

    // What a receiver's two calls are named in the log ("RaceStartup.GiveReward").
    struct Names {
        const char* earned;
        const char* failed;
    };

    // Held by the receiver; it is disconnected when the connection is reset or destroyed.
    class Connection {
    public:
        Connection() = default;
        Connection(Connection&&) noexcept = default;
        Connection& operator=(Connection&& other) noexcept;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { reset(); }
        void reset();
        bool connected() const { return !list_.expired(); }

    private:
        friend class RewardReceivers;
        struct Entry;
        Connection(std::weak_ptr<std::vector<Entry>> list, uint64_t id) : list_(std::move(list)), id_(id) {}
        std::weak_ptr<std::vector<Entry>> list_;
        uint64_t id_ = 0;
    };

    [[nodiscard]] Connection connect(RewardReceiver& receiver, const engine::Component& owner, ReceiverRank rank,
                                     Names names);

    void tell_reward_earned();
    void tell_reward_failed();
    // A showing that paid nothing, told as a game event with why ("failed to show"), then as a failure.
    void tell_reward_missed(std::string_view why);

private:
    void tell(bool earned);

    engine::WorldApi& world_;
    std::shared_ptr<std::vector<Connection::Entry>> entries_ = std::make_shared<std::vector<Connection::Entry>>();
    uint64_t next_id_ = 1;
};

struct RewardReceivers::Connection::Entry {
    uint64_t id;
    RewardReceiver* receiver;
    const engine::Component* owner;
    ReceiverRank rank;
    Names names;
};

}  // namespace ads
