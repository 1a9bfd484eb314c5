// find_component<T> answers from the world's index: the first live component
// of T or of a class derived from it, in creation order, as components come
// and go.

#include <gtest/gtest.h>

#include <vector>

#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

// As the race's view: a base the class table does not know as one.
class Viewed : public engine::Component {
    THROTTLE_CLASS(Viewed)
public:
    static void describe(engine::ClassBuilder<Viewed>&) {}
};
THROTTLE_COMPONENT(Viewed)

class Race : public Viewed {
    THROTTLE_CLASS(Race)
public:
    static void describe(engine::ClassBuilder<Race>&) {}
};
THROTTLE_COMPONENT(Race)

class Ride : public Viewed {
    THROTTLE_CLASS(Ride)
public:
    static void describe(engine::ClassBuilder<Ride>&) {}
};
THROTTLE_COMPONENT(Ride)

// Destroys its target from its update, then asks for the first Viewed at once.
class Remover : public engine::Component {
    THROTTLE_CLASS(Remover)
public:
    static void describe(engine::ClassBuilder<Remover>&) {}
    engine::Component* target = nullptr;
    Viewed* found = nullptr;
    void on_update() override {
        if (!target) return;
        world().destroy(*target);
        target = nullptr;
        found = world().find_component<Viewed>();
    }
};
THROTTLE_COMPONENT(Remover)

template <class T>
T& add(TestWorld& t, const char* name) {
    return t.world.add_component<T>(t.world.create_object(name));
}

TEST(FindComponent, FindsTheFirstOfAClassOrItsSubclassesAsTheyComeAndGo) {
    TestWorld t("engine");
    EXPECT_EQ(t.world.find_component<Viewed>(), nullptr);  // asked before there is any
    Ride& ride = add<Ride>(t, "Ride");
    Race& race = add<Race>(t, "Race");
    EXPECT_EQ(t.world.find_component<Viewed>(), &ride);
    EXPECT_EQ(t.world.find_component<Race>(), &race);
    EXPECT_EQ(t.world.find_component<Ride>(), &ride);
    t.world.destroy(ride);
    EXPECT_EQ(t.world.find_component<Viewed>(), &race);
    EXPECT_EQ(t.world.find_component<Ride>(), nullptr);
    Ride& later = add<Ride>(t, "Later");
    EXPECT_EQ(t.world.find_component<Viewed>(), &race);
    t.world.destroy(race.game_object());
    EXPECT_EQ(t.world.find_component<Viewed>(), &later);
    EXPECT_EQ(t.world.find_component<Race>(), nullptr);
}

TEST(FindComponent, ADestroyAskedForInAFrameHidesItAtOnce) {
    TestWorld t("engine");
    Race& first = add<Race>(t, "First");
    Ride& second = add<Ride>(t, "Second");
    Remover& remover = add<Remover>(t, "Remover");
    remover.target = &first;
    t.frames(1);
    EXPECT_EQ(remover.found, &second);
}

// Many come and go: the gaps they leave are closed, and the order holds.
TEST(FindComponent, KeepsCreationOrderThroughManyDestroys) {
    TestWorld t("engine");
    std::vector<Race*> races;
    for (int i = 0; i < 100; ++i) races.push_back(&add<Race>(t, "Race"));
    EXPECT_EQ(t.world.find_component<Race>(), races[0]);
    for (int i = 0; i < 99; ++i) {
        t.world.destroy(*races[static_cast<size_t>(i)]);
        if (i % 10 == 0) add<Ride>(t, "Ride");
        ASSERT_EQ(t.world.find_component<Race>(), races[static_cast<size_t>(i) + 1]) << i;
    }
    EXPECT_EQ(t.world.find_component<Viewed>(), races[99]);
}

// Two worlds in one process: each finds its own.
TEST(FindComponent, EachWorldFindsItsOwn) {
    TestWorld a("engine"), b("engine");
    Race& in_a = add<Race>(a, "Race");
    EXPECT_EQ(b.world.find_component<Race>(), nullptr);
    Race& in_b = add<Race>(b, "Race");
    EXPECT_EQ(a.world.find_component<Race>(), &in_a);
    EXPECT_EQ(b.world.find_component<Race>(), &in_b);
}

}  // namespace
