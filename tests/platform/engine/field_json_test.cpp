// Operation arguments and field values from JSON, as scene data and the console give them.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/field_json.h"
#include "support/test_world.h"

using json = nlohmann::ordered_json;

namespace {

// One value offered to an operation that takes the given kind, with the exact refusal expected.
struct ArgCase {
    engine::ArgKind kind;
    json value;
    const char* why;  // empty: accepted
};

TEST(JsonValues, ArgumentsAreReadOrRefusedWithTheReason) {
    // The integer cases sit on the edges of 32 bits: 2147483647 passes and one more is refused.
    // The largest unsigned 64-bit value would turn into -1 if read as signed and slip through the
    // range check, so it has its own case. 1e300 is a valid double but too large for a float.
    const ArgCase cases[] = {
        {engine::ArgKind::None, nullptr, ""},
        {engine::ArgKind::None, 3, "expected no argument, found an integer"},
        {engine::ArgKind::Int, 2147483647, ""},
        {engine::ArgKind::Int, -2147483648LL, ""},
        {engine::ArgKind::Int, 2147483648LL, "expected a 32-bit integer, found an integer"},
        {engine::ArgKind::Int, 18446744073709551615ULL, "expected a 32-bit integer, found an integer"},
        {engine::ArgKind::Int, 1.5, "expected an integer, found a number"},
        {engine::ArgKind::Float, 0.4, ""},
        {engine::ArgKind::Float, 1e300, "expected a number within float range, found a number"},
        {engine::ArgKind::Bool, "true", "expected a boolean, found a string"},
        {engine::ArgKind::String, json(json::value_t::discarded), "expected a string, found no value"},
    };
    // None of the cases takes an object, so this lookup only fills the parameter.
    auto find = [](const std::string&, std::string& why) -> engine::Object* {
        why = "nothing";
        return nullptr;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        engine::OpInfo op{"Op", c.kind, nullptr, {}};
        engine::Arg arg;
        std::string why;
        // The result and the reason have to agree: an accepted value returns true and leaves the
        // reason empty.
        EXPECT_EQ(engine::arg_from_json(op, c.value, find, arg, why), std::string(c.why).empty());
        EXPECT_EQ(why, c.why);
    }
}

TEST(JsonValues, AnObjectArgumentIsTheObjectOrComponentThePathNames) {
    testing_support::TestWorld t("engine");
    engine::GameObject& bike = t.world.create_object("Bike");
    auto& source = t.world.add_component<engine::AudioSource>(bike);
    auto find = [&](const std::string& path, std::string& why) -> engine::Object* {
        if (engine::GameObject* o = t.world.find(path)) return o;
        why = "no object at path \"" + path + "\"";
        return nullptr;
    };
    // The path names a game object but the operation wants an AudioSource, so the component on
    // that object is what ends up in the argument.
    engine::OpInfo wants_source{"Play", engine::ArgKind::Object, &engine::ref_kind<engine::AudioSource>(), {}};
    engine::Arg arg;
    std::string why;
    ASSERT_TRUE(engine::arg_from_json(wants_source, "Bike", find, arg, why)) << why;
    EXPECT_EQ(arg.object.object(), &source);

    t.world.create_object("Empty");
    // The object is found here but lacks the component, so the reason comes from the conversion.
    // For Nowhere the lookup itself fails and its own reason is passed on unchanged.
    EXPECT_FALSE(engine::arg_from_json(wants_source, "Empty", find, arg, why));
    EXPECT_EQ(why, "\"Empty\" has no AudioSource");
    EXPECT_FALSE(engine::arg_from_json(wants_source, "Nowhere", find, arg, why));
    EXPECT_EQ(why, "no object at path \"Nowhere\"");
    EXPECT_EQ(arg.object.object(), &source);  // a refused value changes nothing
}

}  // namespace
