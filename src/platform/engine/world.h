#pragma once
// The engine: one loaded scene and the objects that survive loads, run frame by
// frame. World builds the engine's parts (world_api.h names them) and runs
// the frame order; game code sees it as a WorldApi.
//
// One frame, in this order:
//  1. a scene switch that is due;  2. services' frame start, then events handed
//  over from other threads;  3. before-first-frame hooks;  4. physics and trigger
//  hooks;  5. every-frame hooks;  6. delayed calls, then routines;  7. the
//  inverse-kinematics pass;  8. after-updates hooks;  9. objects destroyed this
//  frame go, then the store commits the frame's writes.

// What the front ends, the console and the tests that drive a world use with it.
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/services.h"
#include "platform/engine/world_api.h"

namespace engine {

class World : public WorldApi {
public:
    World(store::PreferenceStore& store, WorldOptions options = {});
    ~World();

    void frame();
};

}  // namespace engine
