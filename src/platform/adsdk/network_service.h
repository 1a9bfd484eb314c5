#pragma once
// What the two simulated networks have in common for the console and the ad
// screen: changing their rules in order with the game's own requests, closing a
// presented ad, and the record of the calls the game made.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/sim_network.h"
#include "platform/engine/services.h"
#include "platform/engine/world_api.h"

namespace adsdk {

class AdPresenter;

class NetworkService : public engine::Service {
public:
    // The network's rules change after every request the game made before.
    virtual void change_rules(std::function<void(SimNetwork&)> change) = 0;
    // The front end ends a presented ad (see ad_presenter.h).
    virtual void close_ad(uint64_t ad, bool watched) = 0;

    static NetworkService& of(engine::WorldApi& world, Network network);
};

// The engine's real time now, in the networks' units.
inline int64_t real_units(const engine::WorldApi& w) { return w.frame_count() * engine::kUnitsPerFrame; }

// Calls the game made to the networks (`ads calls`) and the units of the latest loads (`ads units`).
class AdRecord : public engine::Service {
public:
    explicit AdRecord(engine::WorldApi&) { calls_.reserve(64); }
    void call(Network n, const char* what);            // "init"
    void call(Network n, Format f, const char* what);  // "load", "show", "destroy"
    void loaded_unit(Network n, Format f, const std::string& unit);
    std::vector<std::string> take_calls();
    // The unit of the latest load, if any.
    const std::optional<std::string>& unit(Network n, Format f) const;

private:
    std::vector<std::string> calls_;
    std::array<std::array<std::optional<std::string>, kFormatCount>, 2> units_;
};

// The full-screen ads on screen, for the presenter (ad_presenter.h).
class AdScreen : public engine::Service {
public:
    explicit AdScreen(engine::WorldApi& world) : world_(world) {}
    struct Entry {
        Network network;
        Format format;
        uint64_t ad;
        int64_t opened_at;
        int64_t length;
    };
    bool presenting() const { return presenter_ != nullptr; }
    int64_t length() const;
    void opened(Network n, Format f, uint64_t ad);
    void closed(Network n, uint64_t ad);

    void set_presenter(AdPresenter* p) { presenter_ = p; }
    AdPresenter* presenter() const { return presenter_; }
    const Entry* top() const { return open_.empty() ? nullptr : &open_.back(); }
    engine::WorldApi& world() { return world_; }

private:
    engine::WorldApi& world_;
    AdPresenter* presenter_ = nullptr;
    std::vector<Entry> open_;
};

}  // namespace adsdk
