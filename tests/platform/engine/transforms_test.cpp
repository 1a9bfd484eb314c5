// World transforms are kept between reads and worked out again only after a
// move: whatever moved (the object, its parent, one further up) and whatever
// was read in between, a read gives what the whole chain says now.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

void expect_near(const engine::Vec3& got, const engine::Vec3& want, const std::string& step) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << step;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << step;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << step;
}

TEST(Transforms, AReadAfterAnyMoveUpTheChainSeesTheWholeChain) {
    TestWorld t{"engine"};
    t.load("First");
    engine::GameObject& bike = t.world.create_object("Bike");
    engine::GameObject& body = t.world.create_object("Body", &bike);
    engine::GameObject& rider = t.world.create_object("Rider", &body);
    body.set_local_position({0, 1, 0});
    rider.set_local_position({0, 0, 2});

    struct Step {
        const char* what;
        std::function<void()> move;
        engine::Vec3 rider, body;
    };
    const std::vector<Step> steps = {
        {"at rest", [] {}, {0, 1, 2}, {0, 1, 0}},
        {"the bike rolls on", [&] { bike.set_position({10, 0, 0}); }, {10, 1, 2}, {10, 1, 0}},
        {"the bike turns", [&] { bike.set_rotation(engine::Quat::euler({0, 90, 0})); }, {12, 1, 0}, {10, 1, 0}},
        {"the body lifts", [&] { body.set_local_position({0, 2, 0}); }, {12, 2, 0}, {10, 2, 0}},
        {"the rider leans back", [&] { rider.set_local_position({0, 0, 1}); }, {11, 2, 0}, {10, 2, 0}},
        {"the rider is placed in the world", [&] { rider.set_position({10, 2, -3}); }, {10, 2, -3}, {10, 2, 0}},
        {"the bike moves twice unread", [&] {
             bike.set_position({0, 0, 0});
             bike.set_rotation(engine::Quat::identity());
         }, {3, 2, 0}, {0, 2, 0}},
    };
    for (const Step& s : steps) {
        s.move();
        // The rider first (its read works out the body's too), then the body
        // once more, then the rider again from what is kept.
        expect_near(rider.position(), s.rider, s.what);
        expect_near(body.position(), s.body, s.what);
        expect_near(rider.position(), s.rider, s.what);
    }
}

// An object made where one was destroyed starts at the origin, unturned and
// under nobody; a template placed under a moved parent hangs from it.
TEST(Transforms, ANewObjectStartsAfreshAndAPlacedOneHangsFromItsParent) {
    TestWorld t{"engine"};
    t.load("First");
    engine::GameObject& old_parent = t.world.create_object("Old");
    old_parent.set_position({5, 5, 5});
    engine::GameObject& old_child = t.world.create_object("OldChild", &old_parent);
    old_child.set_local_position({1, 0, 0});
    EXPECT_EQ(old_child.position(), (engine::Vec3{6, 5, 5}));
    t.world.destroy(old_parent);
    t.frames(1);

    engine::GameObject& fresh = t.world.create_object("Fresh");
    EXPECT_EQ(fresh.position(), (engine::Vec3{}));
    EXPECT_EQ(fresh.local_rotation().w, 1);
    fresh.set_local_position({1, 2, 3});
    EXPECT_EQ(fresh.position(), (engine::Vec3{1, 2, 3}));

    engine::GameObject& stand = t.world.create_object("Stand");
    stand.set_position({0, 0, 7});
    engine::GameObject* wheel = t.world.instantiate("Parts/Wheel", &stand);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->position(), (engine::Vec3{0, 0, 7}));
    EXPECT_EQ(wheel->find_child("Hub")->position(), (engine::Vec3{0, 0, 7}));
    stand.set_position({0, 0, 8});
    EXPECT_EQ(wheel->find_child("Hub")->position(), (engine::Vec3{0, 0, 8}));
}

// The table grows while objects made before keep moving: a scene's first
// object and its child still read and write their own transforms after
// thousands more are made (and some destroyed) behind them.
TEST(Transforms, ObjectsMadeEarlyKeepTheirTransformsAsTheTableGrows) {
    TestWorld t{"engine"};
    t.load("First");
    engine::GameObject& bike = t.world.create_object("Bike");
    engine::GameObject& rider = t.world.create_object("Rider", &bike);
    bike.set_position({1, 0, 0});
    rider.set_local_position({0, 1, 0});
    std::vector<engine::GameObject*> crowd;
    for (int i = 0; i < 3000; ++i) {
        crowd.push_back(&t.world.create_object("Fan" + std::to_string(i)));
        crowd.back()->set_position({0, 0, static_cast<float>(i)});
    }
    for (size_t i = 0; i < crowd.size(); i += 2) t.world.destroy(*crowd[i]);
    t.frames(1);
    EXPECT_EQ(rider.position(), (engine::Vec3{1, 1, 0}));
    bike.set_position({2, 0, 0});
    EXPECT_EQ(rider.position(), (engine::Vec3{2, 1, 0}));
    EXPECT_EQ(crowd[2999]->position(), (engine::Vec3{0, 0, 2999}));
    EXPECT_EQ(t.world.create_object("Late").position(), (engine::Vec3{}));
}

}  // namespace
