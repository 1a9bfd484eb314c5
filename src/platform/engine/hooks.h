#pragma once
// Who hears which hook. A component is listed, in creation order, for each
// hook its class overrides, so a pass visits only the components that have
// something to do in it; one that becomes enabled before its first frame
// waits in the pending-start list; animators are listed for the
// inverse-kinematics pass; every component is indexed by the types asked for
// (component_index.h). Components leave their lists at their destroy.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/component_index.h"
#include "platform/engine/gap_list.h"
#include "platform/engine/ref.h"

namespace engine {

class Component;
class GameCode;
class GameObject;

class Hooks {
public:
    explicit Hooks(GameCode& code);

    void add(Component& c);     // at its creation
    void remove(Component& c);  // at its destroy
    // It became enabled and has not had its first frame.
    void wants_start(Component& c);
    // Object a's collider entered object b's trigger: both hear of it at the next physics step.
    void queue_trigger(GameObject& a, GameObject& b);

    // The frame's passes, in the frame's order.
    void run_starts();
    void run_triggers();
    void run_updates();
    void run_ik_pass();
    void run_late_updates();

    // Where no pass runs.
    void close_gaps();
    // Every live component in creation order; destroyed ones leave null gaps.
    const std::vector<Component*>& all() const { return lists_[kAll].items(); }
    // The first live component of the type numbered `key`, in creation order.
    Component* first_of(uint32_t key, ComponentIndex::Matches matches) { return index_.first(key, matches, all()); }

private:
    enum List { kAll, kUpdate, kLateUpdate, kAnimators, kListCount };
    static bool in(const Component& c, List list);
    template <class F>
    void pass(List list, const char* what, F&& hook);

    GameCode& code_;
    GapList<Component*> lists_[kListCount];
    ComponentIndex index_;
    struct Pending {
        Ref<Component> component;
        uint64_t seq;
    };
    std::vector<Pending> pending_;
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> triggers_;
    uint64_t next_seq_ = 0;
};

}  // namespace engine
