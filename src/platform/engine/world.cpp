/*
 * Runs one frame by calling the engine's parts in a fixed order, on the state WorldApi builds and
 * owns. Later steps rely on what earlier ones left, so moving a call changes what game code sees
 * within a frame.
 */
#include "platform/engine/world.h"

#include "platform/engine/collider.h"
#include "platform/engine/events.h"
#include "platform/engine/hooks.h"
#include "platform/engine/hot.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/main_queue.h"
#include "platform/engine/scenes.h"
#include "platform/engine/scheduler.h"

namespace engine {

// The base has built the services table by now. Services run in the order added, so TriggerPhysics
// comes before the game's own.
World::World(store::PreferenceStore& store, WorldOptions options) : WorldApi(store, options) {
    // The engine's own; the game adds its own where it is assembled.
    add_service<TriggerPhysics>();
}

World::~World() = default;

THROTTLE_HOT void World::frame() {
    code_.set_in_frame(true);
    clock_.advance();
    events_->set_frame(clock_.frame_count());
    input_.begin_frame();
    scenes_->run_due_switch();                                        // 1
    services_->each([&](Service& s) { s.on_frame_begin(*this); });   // 2
    main_queue_->drain(log_);
    hooks_->run_starts();                                            // 3
    // Services go first, so triggers they queue here are waiting when run_triggers is called.
    services_->each([&](Service& s) { s.on_physics(*this); });       // 4
    hooks_->run_triggers();
    hooks_->run_updates();                                           // 5
    scheduler_->run_due();                                           // 6
    hooks_->run_ik_pass();                                           // 7
    hooks_->run_late_updates();                                      // 8
    code_.set_in_frame(false);
    lifecycle_->flush();                                             // 9
    // Last, so writes made by any step above are in this frame's commit.
    store_->commit();
}

}  // namespace engine
