#pragma once
// What the console keeps beside the world: of a front end's part when it
// plays a recorded session, the holds on game time by name and an ad
// presenter, so that full-screen ads stay up until the session closes them;
// and its own place in the game's events, read from the session's start.

#include <map>
#include <string>

#include "platform/adsdk/ad_presenter.h"
#include "platform/engine/clock.h"
#include "platform/engine/events.h"
#include "platform/engine/services.h"
#include "platform/engine/world_api.h"

namespace app {

struct FrontEndState : engine::Service {
    explicit FrontEndState(engine::WorldApi&) {}
    std::map<std::string, engine::TimeHold, std::less<>> holds;
    adsdk::AdPresenter presenter;
    engine::EventCursor events_seen;
};

}  // namespace app
