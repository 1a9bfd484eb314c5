// A class-wide instance reads empty once its owner starts going away, so nothing
// calls into a component of a scene that is being unloaded.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/instance.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

class Solo : public engine::Component {
    THROTTLE_CLASS(Solo)
public:
    static void describe(engine::ClassBuilder<Solo>& b) { b.static_field("instance", &Solo::instance); }
    static inline engine::Instance<Solo> instance;
    bool claimed = false;
    void on_create() override { claimed = instance.claim(*this); }
};
THROTTLE_COMPONENT(Solo)

// Looks for the instance from its own destroy hook, as a receiver torn down
// with the same scene would.
class Onlooker : public engine::Component {
    THROTTLE_CLASS(Onlooker)
public:
    static void describe(engine::ClassBuilder<Onlooker>&) {}
    static inline std::vector<bool> saw_instance;
    void on_disable() override { saw_instance.push_back(Solo::instance.get(world()) != nullptr); }
    void on_destroy() override { saw_instance.push_back(Solo::instance.get(world()) != nullptr); }
};
THROTTLE_COMPONENT(Onlooker)

TEST(ClassWideInstance, TheFirstLiveOwnerHoldsItAndALaterOneIsRefused) {
    TestWorld t("engine");
    Solo& first = t.world.add_component<Solo>(t.world.create_object("First"));
    Solo& second = t.world.add_component<Solo>(t.world.create_object("Second"));
    EXPECT_TRUE(first.claimed);
    EXPECT_FALSE(second.claimed);
    EXPECT_EQ(Solo::instance.get(t.world), &first);
    EXPECT_EQ(&Solo::instance.deref(t.world), &first);
}

TEST(ClassWideInstance, ReadsEmptyWhileItsObjectIsBeingDestroyedAndAfter) {
    TestWorld t("engine");
    engine::GameObject& scene = t.world.create_object("Scene");
    t.world.add_component<Solo>(scene);
    t.world.add_component<Onlooker>(t.world.create_object("Onlooker", &scene));
    Onlooker::saw_instance.clear();
    t.world.destroy(scene);
    t.frames(1);
    EXPECT_EQ(Onlooker::saw_instance, (std::vector<bool>{false, false}));
    EXPECT_FALSE(Solo::instance.get(t.world));
    EXPECT_THROW(Solo::instance.deref(t.world), engine::ScriptError);
}

// Two worlds in one process: each has its own instance, and one going does
// not empty the other's.
TEST(ClassWideInstance, EachWorldHasItsOwn) {
    TestWorld a("engine"), b("engine");
    Solo& in_a = a.world.add_component<Solo>(a.world.create_object("Solo"));
    Solo& in_b = b.world.add_component<Solo>(b.world.create_object("Solo"));
    EXPECT_TRUE(in_a.claimed);
    EXPECT_TRUE(in_b.claimed);
    EXPECT_EQ(Solo::instance.get(a.world), &in_a);
    EXPECT_EQ(Solo::instance.get(b.world), &in_b);
    a.world.destroy(in_a.game_object());
    EXPECT_FALSE(Solo::instance.get(a.world));
    EXPECT_EQ(Solo::instance.get(b.world), &in_b);
}

// A scene reloaded from a hook: the new scene's owner is created while the old
// one is still being torn down, and takes over.
class Reloader : public engine::Component {
    THROTTLE_CLASS(Reloader)
public:
    static void describe(engine::ClassBuilder<Reloader>&) {}
    engine::GameObject* old_scene = nullptr;
    Solo* next = nullptr;
    void on_update() override {
        if (next) return;
        world().destroy(*old_scene);
        next = &world().add_component<Solo>(world().create_object("NewScene"));
    }
};
THROTTLE_COMPONENT(Reloader)

TEST(ClassWideInstance, AnOwnerBeingDestroyedGivesWayToTheNextOne) {
    TestWorld t("engine");
    engine::GameObject& old_scene = t.world.create_object("OldScene");
    t.world.add_component<Solo>(old_scene);
    Reloader& reloader = t.world.add_component<Reloader>(t.world.create_object("Reloader"));
    reloader.old_scene = &old_scene;
    t.frames(1);
    ASSERT_NE(reloader.next, nullptr);
    EXPECT_TRUE(reloader.next->claimed);
    EXPECT_EQ(Solo::instance.get(t.world), reloader.next);
}

}  // namespace
