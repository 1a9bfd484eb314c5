#pragma once
// Platform services living beside the scenes (an ad network, trigger physics),
// one of each type, built where the game is assembled and then only looked up.

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/hot.h"

namespace engine {

class WorldApi;

class Service {
public:
    virtual ~Service() = default;
    virtual void on_frame_begin(WorldApi&) {}  // frame step 2, before handed-over events run
    THROTTLE_HOT virtual void on_physics(WorldApi&) {}  // frame step 4
};

class Services {
public:
    // The service of that type, or nullptr.
    Service* find(std::type_index type) const {
        for (const auto& [t, s] : services_)
            if (t == type) return s.get();
        return nullptr;
    }
    // Adds it unless one of its type is there; returns the one there.
    Service& add(std::type_index type, std::unique_ptr<Service> service) {
        if (Service* s = find(type)) return *s;
        services_.emplace_back(type, std::move(service));
        return *services_.back().second;
    }
    template <class F>
    void each(F&& f) {
        for (size_t i = 0; i < services_.size(); ++i) f(*services_[i].second);
    }

private:
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
};

}  // namespace engine
