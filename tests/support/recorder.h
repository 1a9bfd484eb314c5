#pragma once
// A component that writes every hook it hears into one journal, for tests of
// the frame order and the life of objects.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace testing_support {

class Recorder : public engine::Component {
    THROTTLE_CLASS(Recorder)
public:
    static void describe(engine::ClassBuilder<Recorder>& b);

    std::string Id;
    bool DestroyInUpdate = false;          // destroys its own object in its every-frame hook
    std::string LoadInUpdate;              // asks for this scene in its every-frame hook
    std::string SwitchInUpdate;            // the same, through the switch-now door
    std::vector<engine::Ref<engine::GameObject>> TakeWithMe;  // destroyed in its destroyed hook

    static inline std::vector<std::string> journal;
    // The journal's lines for one recorder ("b.Awake", ...), or all of them.
    static std::vector<std::string> lines(const std::string& id = "");

    void on_create() override { note("Awake"); }
    void on_enable() override { note("OnEnable"); }
    void on_start() override { note("Start"); }
    void on_update() override;
    void on_late_update() override;
    void on_trigger_enter(engine::GameObject& other) override { note("Trigger:" + other.name()); }
    void on_animator_ik() override { note("IK"); }
    void on_disable() override { note("OnDisable"); }
    void on_destroy() override;

    void Ping() { note("Ping"); }
    engine::Routine EveryFrame();

private:
    void note(const std::string& what) { journal.push_back(Id + "." + what); }
};

// Stands in for an animator: runs the inverse-kinematics hooks beside it.
class IkDriver : public engine::Component {
    THROTTLE_CLASS(IkDriver)
public:
    static void describe(engine::ClassBuilder<IkDriver>&) {}
    bool drives_ik_pass() const override { return true; }
};

}  // namespace testing_support
