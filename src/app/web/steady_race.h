#pragma once
// A race that never ends, six riders on level 8's track 25 seconds in, so that
// every frame timed is a steady racing frame: the same race the native
// benchmark times (bench/), here so the page can time it too, on its own
// engine in WebAssembly, and compare like with like.
//
//   web::SteadyRace race;
//   race.world_frame();  // the engine's frame alone
//   race.page_frame();   // the page's frame: that, and the frame drawn by the window's painters into commands

#include <memory>

#include "app/web/page.h"
#include "platform/engine/world.h"
#include "platform/store/preference_store.h"

namespace web {

class SteadyRace {
public:
    // `metrics` measures text as the page would.
    explicit SteadyRace(window::TextMetrics& metrics);

    // False when the race is not running with six riders (then a timing means nothing).
    bool steady();
    void world_frame() { world_->frame(); }
    void page_frame();

private:
    std::unique_ptr<store::PreferenceStore> store_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<Page> page_;
};

}  // namespace web
