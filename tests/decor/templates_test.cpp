// The ready-to-place decoration templates, dropped into the shipped race scene.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/animator.h"
#include "platform/engine/renderer.h"
#include "platform/engine/widgets.h"
#include "platform/engine/world.h"
#include "platform/store/preference_store.h"
#include "app/game.h"

namespace {

class DecorTemplates : public ::testing::Test {
protected:
    // The order matters: services go in before the scene is built, and the log is emptied last so
    // that errors() reports what the templates caused and not what loading the race logged.
    void SetUp() override {
        app::add_game_services(world);
        world.switch_scene_now("GamePlay");
        world.frame();  // the race places the bikes
        world.log().take();
    }
    // The world owns the placed object and the caller just borrows it. A template name that cannot
    // be instantiated throws, which fails the test at once instead of handing back a null.
    engine::GameObject& place(const char* resource) {
        engine::GameObject* o = world.instantiate(resource);
        if (!o) throw std::runtime_error(std::string("no template ") + resource);
        return *o;
    }
    // Taking the log also empties it, so a second call would see only lines written since the
    // first.
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (auto& line : world.log().take())
            if (line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0) out.push_back(line);
        return out;
    }
    // The world is built on a reference to this store, so the store is declared first and is
    // destroyed last.
    std::unique_ptr<store::PreferenceStore> store = store::PreferenceStore::in_memory();
    engine::World world{*store};
};

TEST_F(DecorTemplates, EachPlacesAndRunsWithoutFaults) {
    const char* all[] = {"Decor/MiniMapCamera", "Decor/Crowd",        "Decor/LapTimer", "Decor/CheckpointRing",
                         "Decor/BikeRider",     "Decor/ShowcaseTurntable", "Decor/Spinner"};
    for (const char* r : all) place(r);
    // Running on for 120 frames catches faults raised by per-frame work as well as those raised on
    // placing.
    for (int i = 0; i < 120; ++i) world.frame();
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(DecorTemplates, TheirPartsAreWiredToEachOther) {
    engine::GameObject& minimap = place("Decor/MiniMapCamera");
    engine::GameObject& crowd = place("Decor/Crowd");
    engine::GameObject& timer = place("Decor/LapTimer");
    engine::GameObject& rider = place("Decor/BikeRider");
    world.frame();
    world.frame();

    engine::GameObject* player = world.find_with_tag("Player");
    ASSERT_NE(player, nullptr);
    // The lens hangs 120 units straight above the player, so x matches and just y is offset.
    engine::Vec3 lens = minimap.find_child("Lens")->position();
    EXPECT_NEAR(lens.x, player->position().x, 1e-3f);
    EXPECT_NEAR(lens.y, player->position().y + 120, 1e-3f);

    EXPECT_TRUE(crowd.find_child("Fan0")->get_component<engine::Animator>()->enabled());
    EXPECT_FALSE(crowd.find_child("Fan1")->get_component<engine::Animator>()->enabled());
    EXPECT_EQ(crowd.find_child("Fan0")->get_component<engine::Animator>()->goal(engine::IKGoal::LeftHand).position_weight, 1);

    EXPECT_EQ(timer.find_child("Clock")->get_component<engine::Label>()->text, "01:59");
    EXPECT_EQ(timer.find_child("Laps")->get_component<engine::Label>()->text, "/1");

    auto* anim = rider.get_component<engine::Animator>();
    EXPECT_EQ(anim->goal(engine::IKGoal::RightFoot).position_weight, 1);
    EXPECT_EQ(anim->look_at_weight(), 1);
    // The check is that the default material was replaced, whichever one took its place.
    EXPECT_NE(rider.get_component<engine::SkinnedMeshRenderer>()->material, "RiderDefault");
}

}  // namespace
