// An array member bound element by element: the scene names each element as a
// field of its own ("cam1", "cam2", "cam3"), the code holds one array.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/field_json.h"
#include "platform/engine/scene_builder.h"
#include "support/test_world.h"

namespace {

class Rig : public engine::Component {
    THROTTLE_CLASS(Rig)
public:
    static void describe(engine::ClassBuilder<Rig>& b) {
        b.elements(&Rig::cams, {"cam1", "cam2", "cam3"});
        b.field("TotalLevels", &Rig::total_levels);
        b.elements(&Rig::counts, {"p", "p1"});
    }
    std::array<engine::Ref<engine::GameObject>, 3> cams;
    int32_t total_levels = 0;
    std::array<int32_t, 2> counts{};
};
THROTTLE_COMPONENT(Rig)

TEST(ArrayElements, SceneDataAndTheConsoleNameEachElementAsTheSceneDoes) {
    testing_support::TestWorld t("engine");
    t.load("Elements");
    Rig* rig = t.world.find_component<Rig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->cams[0].get(), t.world.find("Front"));
    EXPECT_FALSE(rig->cams[1]);
    EXPECT_EQ(rig->cams[2].get(), t.world.find("Back"));
    EXPECT_EQ(rig->counts, (std::array<int32_t, 2>{0, 4}));

    // The console shows the fields by the scene's names, in the order they are declared.
    const nlohmann::ordered_json fields = engine::fields_to_json(*rig);
    std::vector<std::string> names;
    for (const auto& [name, value] : fields.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"cam1", "cam2", "cam3", "TotalLevels", "p", "p1"}));
    EXPECT_EQ(fields["cam3"], engine::describe_target(t.world.find("Back")));
    EXPECT_EQ(fields["cam2"], nullptr);
    EXPECT_EQ(fields["p1"], 4);
    EXPECT_EQ(fields["TotalLevels"], 30);
}

TEST(ArrayElements, ANameBeyondTheElementsIsRefusedAsAnUnknownField) {
    testing_support::TestWorld t("engine");
    std::string message;
    try {
        t.world.switch_scene_now("BadElement");
    } catch (const engine::SceneError& e) {
        message = e.what();
    }
    for (const char* part : {"BadElement.json", "object 'Rig'", "field 'cam4'", "no such field"})
        EXPECT_NE(message.find(part), std::string::npos) << message;
}

}  // namespace
