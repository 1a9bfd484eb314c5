// Scene loads: what survives, what goes, references emptied by a load, a second
// copy of a surviving object removing itself; and scene files with faults refused whole.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/scene_builder.h"
#include "platform/engine/widgets.h"
#include "support/recorder.h"
#include "support/test_world.h"

using testing_support::Recorder;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

// Keeps its object across loads; a later copy removes itself, as the ad
// controllers do.
class Survivor : public engine::Component {
    THROTTLE_CLASS(Survivor)
public:
    static void describe(engine::ClassBuilder<Survivor>& b) {
        b.field("Target", &Survivor::Target);
        b.field("TargetRecorder", &Survivor::TargetRecorder);
        b.static_field("_instance", &Survivor::_instance);
    }
    engine::Ref<engine::GameObject> Target;
    engine::Ref<Recorder> TargetRecorder;
    static inline engine::Ref<Survivor> _instance;
    static inline int enables = 0, destroys = 0;

    void on_create() override {
        if (_instance && _instance.get() != this) {
            world().destroy(game_object());
            return;
        }
        _instance = this;
        world().dont_destroy_on_load(game_object());
    }
    void on_enable() override { ++enables; }
    void on_destroy() override { ++destroys; }
};
THROTTLE_COMPONENT(Survivor)

struct Row {
    THROTTLE_RECORD(Row)
    static void describe(engine::RecordBuilder<Row>& b) { b.field("Speed", &Row::Speed); }
    int32_t Speed = 0;
};

class Roster : public engine::Component {
    THROTTLE_CLASS(Roster)
public:
    static void describe(engine::ClassBuilder<Roster>& b) { b.field("Rows", &Roster::Rows); }
    std::vector<Row> Rows;
};
THROTTLE_COMPONENT(Roster)

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::journal.clear();
        Survivor::enables = Survivor::destroys = 0;
    }
    int live(const char* cls) {
        const engine::ClassInfo* info = engine::ClassTable::instance().find(cls);
        int n = 0;
        while (t.world.find_component(*info, n)) ++n;
        return n;
    }
    TestWorld t{"engine"};
};

TEST_F(Scenes, ALoadEndsTheOldSceneButNotItsSurvivorsAndEmptiesTheirReferences) {
    t.load("First");
    Survivor* keeper = t.world.find_component<Survivor>();
    ASSERT_NE(keeper, nullptr);
    engine::Ref<Survivor> keeper_ref(keeper);
    ASSERT_TRUE(keeper->Target && keeper->TargetRecorder);

    t.load("Second");
    ASSERT_TRUE(keeper_ref);
    EXPECT_EQ(t.world.find_component<Survivor>(), keeper);
    EXPECT_EQ(live("Survivor"), 1);
    EXPECT_FALSE(keeper->Target);
    EXPECT_FALSE(keeper->TargetRecorder);
    EXPECT_EQ(t.world.find("Thing"), nullptr);
    EXPECT_EQ(t.world.find("Keeper"), &keeper->game_object());
    // The copy was created, never enabled, and removed itself.
    EXPECT_EQ(Survivor::enables, 1);
    EXPECT_EQ(Survivor::destroys, 1);
    EXPECT_EQ(Recorder::journal, (Lines{"thing.Awake", "thing.OnEnable", "thing.OnDisable", "thing.OnDestroy",
                                        "other.Awake", "other.OnEnable"}));

    // The survivor's references may name the new scene's objects, and go with it.
    keeper->Target = t.world.find("Other");
    t.world.load_scene("First");
    t.frames(1);
    EXPECT_EQ(t.world.scene_name(), "First");
    EXPECT_FALSE(keeper->Target);
    EXPECT_EQ(live("Survivor"), 1);
    EXPECT_EQ(t.world.take_loads(), (Lines{"First", "Second", "First"}));
}

TEST_F(Scenes, LoadsByBuildNumberAndInTheBackground) {
    t.load("First");
    t.world.load_scene(1);
    EXPECT_EQ(t.world.scene_name(), "First");
    t.frames(1);
    EXPECT_EQ(t.world.scene_name(), "Second");

    t.world.load_scene_async("First");
    t.frames(1);
    EXPECT_EQ(t.world.scene_name(), "Second");
    t.frames(1);
    EXPECT_EQ(t.world.scene_name(), "First");

    t.log();
    t.world.load_scene(7);
    t.world.load_scene("Nowhere");
    t.frames(1);
    EXPECT_EQ(t.world.scene_name(), "First");
    EXPECT_EQ(t.log(), (Lines{"error: Scene with build index 7 couldn't be loaded",
                              "error: Scene 'Nowhere' couldn't be loaded: it is not in the game"}));
}

struct FaultCase {
    const char* scene;
    std::vector<const char*> said;  // the message names these
};

TEST_F(Scenes, AFaultySceneFileIsRefusedWholeWithFileObjectAndFieldNamed) {
    const FaultCase cases[] = {
        {"BadClass", {"BadClass.json", "object 'Root/Panel'", "unknown class \"NoSuchThing\""}},
        {"BadField", {"BadField.json", "object 'Root'", "Recorder", "field 'Idd'", "no such field"}},
        {"BadPath", {"BadPath.json", "object 'Root'", "field 'Target'", "no object at path \"Early/Nowhere\""}},
        // An object of the scene being replaced is no target.
        {"BadOldPath", {"BadOldPath.json", "field 'Target'", "no object at path \"Thing\""}},
        {"BadRefKind", {"BadRefKind.json", "field 'TargetRecorder'", "has no Recorder"}},
        {"BadType", {"BadType.json", "object 'Root'", "field 'Id'", "expected a string, found an integer"}},
        {"BadRecord", {"BadRecord.json", "field 'Rows'[1]", "field 'Speed'", "expected an integer, found a string"}},
        {"BadBinding", {"BadBinding.json", "field 'onClick'[0]", "no operation \"Nope\""}},
        {"BadJson", {"BadJson.json", "not valid JSON"}},
        // A name with no scene is quoted as a JSON string: the message stays one line.
        {"Gone\n\x01", {R"(no scene named "Gone\n\u0001")"}},
        {"TwinRoots", {"TwinRoots.json", "template 'Parts/Wheel'", "two objects named \"Stage\""}},
        // Overrides name the placing file, the template, its object and the field.
        {"TemplateBadPath", {"TemplateBadPath.json", "template 'Parts/Wheel'", "object 'Wheel/Spoke'", "no object"}},
        {"TemplateBadField", {"TemplateBadField.json", "object 'Wheel'", "field 'Idd'", "no field 'Idd' in Recorder"}},
        {"TemplateBadValue", {"TemplateBadValue.json", "field 'Id'", "expected a string, found an integer"}},
        {"TemplateNoComponent", {"TemplateNoComponent.json", "object 'Wheel/Hub'", "no Recorder on it"}},
        {"TemplateLoop", {"Loop.json", "TemplateLoop.json under 'Car'", "template 'Parts/Loop'", "places itself"}},
        // A track's outline: a polygon, its corners rounded to radii that fit its edges.
        {"OutlineTooFew", {"OutlineTooFew.json", "object 'Track'", "RaceTrack", "field 'outline'", "at least three corners"}},
        {"OutlineRadius", {"OutlineRadius.json", "object 'Track'", "field 'outline'[1]", "field 'radius'", "does not fit"}},
        // Tables placed by a repeat: every row has every column, no two rows one key, and
        // the repeat names only columns the table has.
        {"RepeatShortRow", {"Short.json", "row 1", "field 'speed'", "missing", "RepeatShortRow.json", "repeat over 'Tables/Short'"}},
        {"RepeatTwins", {"TwinBikes.json", "row 2", "field 'name'", "\"Rookie 125\" is in row 0 already", "field 'Rows'"}},
        {"RepeatNoColumn", {"RepeatNoColumn.json", "object 'Garage'", "row 0", "field 'colour'", "no such column"}},
    };
    t.load("First");
    Recorder::journal.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        std::string message;
        try {
            t.world.switch_scene_now(c.scene);
        } catch (const engine::SceneError& e) {
            message = e.what();
        }
        for (const char* part : c.said) EXPECT_NE(message.find(part), std::string::npos) << message;
        // Nothing of the faulty file ran, and the scene before it goes on.
        EXPECT_EQ(Recorder::journal, Lines{});
        EXPECT_EQ(t.world.scene_name(), "First");
        EXPECT_NE(t.world.find("Thing"), nullptr);
    }

    // Asked for in a frame, the fault is logged and the scene stays.
    t.log();
    t.world.load_scene("BadType");
    t.frames(1);
    Lines log = t.log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("error: scene load: ", 0), 0u) << log[0];
    EXPECT_NE(log[0].find("field 'Id'"), std::string::npos);
    EXPECT_EQ(t.world.scene_name(), "First");
}

// Placed in scene data, a template's own paths start at its roots whatever
// the placement renames them to; overrides reach its objects by those paths,
// and their references, like the scene's, are paths of the scene.
TEST_F(Scenes, TemplatesPlacedInSceneDataTakeTheirOverrides) {
    t.load("Placed");
    auto recorder = [&](const char* path) { return t.world.find(path)->get_component<Recorder>(); };
    auto targets = [&](const char* path) {
        Lines out;
        for (const auto& r : recorder(path)->TakeWithMe) out.push_back(r.get() ? r->path() : "(empty)");
        return out;
    };
    Lines roots;
    for (const auto& r : t.world.roots()) roots.push_back(r->name());
    EXPECT_EQ(roots, (Lines{"Stage", "Front", "Rear", "Left", "Right", "Car"}));

    EXPECT_EQ(recorder("Front")->Id, "front");
    EXPECT_EQ(t.world.find("Front")->local_position(), (engine::Vec3{1, 2, 3}));
    EXPECT_FALSE(t.world.find("Front/Hub")->active_self());
    EXPECT_EQ(targets("Front"), (Lines{"Front/Hub"}));
    EXPECT_EQ(recorder("Rear")->Id, "wheel");
    EXPECT_EQ(targets("Rear"), (Lines{"Rear/Hub"}));
    EXPECT_TRUE(t.world.find("Rear/Hub")->active_self());

    // A template of several objects, one placing another inside it.
    EXPECT_EQ(targets("Left"), (Lines{"Right", "Stage"}));
    EXPECT_FALSE(recorder("Left")->enabled());
    const auto& rows = t.world.find("Left")->get_component<Roster>()->Rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Speed, 1);
    EXPECT_EQ(rows[1].Speed, 9);
    EXPECT_EQ(targets("Right"), (Lines{"Front/Hub", "Right/Wheel"}));
    EXPECT_EQ(targets("Right/Wheel"), (Lines{"Right/Wheel/Hub"}));
    EXPECT_EQ(targets("Car"), (Lines{"Right/Wheel/Hub", "Rear"}));
}

TEST_F(Scenes, TemplatesArePlacedAwakeWithPathsFromTheirOwnRoot) {
    t.load("First");
    engine::GameObject* wheel = t.world.instantiate("Parts/Wheel", t.world.find("Thing"));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->path(), "Thing/Wheel");
    auto& rec = *wheel->get_component<Recorder>();
    ASSERT_EQ(rec.TakeWithMe.size(), 1u);
    EXPECT_EQ(rec.TakeWithMe[0].get(), wheel->find_child("Hub"));
    EXPECT_EQ(Recorder::lines("wheel"), (Lines{"wheel.Awake", "wheel.OnEnable"}));

    EXPECT_EQ(t.world.instantiate("Parts/Nope"), nullptr);
    EXPECT_EQ(t.world.instantiate("../First"), nullptr);
    EXPECT_THROW(t.world.instantiate("Parts/Broken"), engine::SceneError);
    EXPECT_EQ(Recorder::lines("3"), Lines{});

    // Placed in the scene, it goes with the scene.
    t.load("Second");
    EXPECT_EQ(Recorder::lines("wheel").back(), "wheel.OnDestroy");
}

// A repeat places its entry once for every row of a table, the row's values in
// its names, texts and numbers, in a grid of screen places; as a field's value,
// it makes the field's list.
TEST_F(Scenes, RepeatsPlaceTheirEntryForEveryRowOfTheTable) {
    t.load("Repeated");
    Lines names, ids, places, targets;
    for (const auto& c : t.world.find("Garage")->children()) {
        names.push_back(c->name());
        if (engine::GameObject* n = c->find_child("Name")) {
            ids.push_back(n->get_component<Recorder>()->Id);
            const auto* r = n->get_component<engine::ScreenRect>();
            places.push_back(std::to_string(r->x) + "," + std::to_string(r->y));
        }
    }
    EXPECT_EQ(names, (Lines{"Title", "Bike0", "Bike1", "Bike2", "Back"}));
    EXPECT_EQ(ids, (Lines{"Rookie at 70 km/h", "Street at 140 km/h", "Sport at 210 km/h"}));
    EXPECT_EQ(places, (Lines{"1,2", "21,2", "1,5"}));

    const auto& rows = t.world.find("Garage")->get_component<Roster>()->Rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].Speed, 210);
    for (const auto& r : t.world.find("Garage")->get_component<Recorder>()->TakeWithMe) targets.push_back(r->path());
    EXPECT_EQ(targets, (Lines{"Garage/Bike0/Name", "Garage/Bike1/Name", "Garage/Bike2/Name"}));
}

}  // namespace
