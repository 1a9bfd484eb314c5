// Counting and cutting text by characters: a limited input field never keeps
// half of a character.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/utf8.h"
#include "platform/engine/widgets.h"
#include "support/test_world.h"

namespace {

TEST(Utf8, CutsBetweenCharactersNeverInsideOne) {
    struct Case {
        const char* text;
        size_t characters;
        const char* prefix;
    } cases[] = {
        {"Zoë", 3, "Zoë"},        {"Zoë", 2, "Zo"},     {"Zoë", 10, "Zoë"}, {"李小龍", 2, "李小"},
        {"a🏍b", 2, "a🏍"},        {"🏍", 0, ""},         {"", 4, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::utf8_prefix(c.text, c.characters), c.prefix) << c.text;
    EXPECT_EQ(engine::utf8_length("Zoë 李小龍 🏍"), 9u);
}

TEST(Utf8, ALimitedFieldKeepsWholeCharactersUpToItsLimit) {
    testing_support::TestWorld t("console");
    t.load("Panel");
    auto& field = *t.world.find("Canvas/Name")->get_component<engine::InputField>();
    field.characterLimit = 5;
    field.type("Zoë李小龍");
    EXPECT_EQ(field.text, "Zoë李小");
    field.type("Ann");
    EXPECT_EQ(field.text, "Ann");
}

}  // namespace
