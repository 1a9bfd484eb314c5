/*
 * Hooks of all recorders append to one static journal, so the order of its lines across objects is
 * the order in which the hooks ran. Nothing here empties it: lines stay for the life of the
 * process until a test clears them.
 */
#include "support/recorder.h"

#include "platform/engine/world.h"
#include "platform/store/preference_store.h"

namespace testing_support {

void Recorder::describe(engine::ClassBuilder<Recorder>& b) {
    b.field("Id", &Recorder::Id);
    b.field("DestroyInUpdate", &Recorder::DestroyInUpdate);
    b.field("LoadInUpdate", &Recorder::LoadInUpdate);
    b.field("SwitchInUpdate", &Recorder::SwitchInUpdate);
    b.field("TakeWithMe", &Recorder::TakeWithMe);
    b.op("Ping", &Recorder::Ping);
    b.routine("EveryFrame", &Recorder::EveryFrame);
}

std::vector<std::string> Recorder::lines(const std::string& id) {
    std::vector<std::string> out;
    // The dot closes the prefix, so "b" picks "b.Awake" but not "boss.Awake".
    for (const auto& l : journal)
        if (id.empty() || l.rfind(id + ".", 0) == 0) out.push_back(l);
    return out;
}

void Recorder::on_update() {
    note("Update");
    if (!LoadInUpdate.empty()) world().load_scene(LoadInUpdate);
    if (!SwitchInUpdate.empty()) world().switch_scene_now(SwitchInUpdate);
    if (DestroyInUpdate) {
        world().destroy(game_object());
        // Journalled after the request, so its place relative to OnDestroy tells whether
        // destruction ran inside the call or later.
        note("destroy asked");
    }
}

void Recorder::on_late_update() {
    note("LateUpdate");
    world().store().set_int("LateUpdates", world().store().get_int("LateUpdates") + 1);
}

void Recorder::on_destroy() {
    note("OnDestroy");
    for (auto& r : TakeWithMe)
        if (r) world().destroy(*r);
}

engine::Routine Recorder::EveryFrame() {
    for (;;) {
        note("Routine");
        co_await engine::next_frame();
    }
}

THROTTLE_COMPONENT(Recorder)
THROTTLE_COMPONENT(IkDriver)

}  // namespace testing_support
