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

TEST(Utf8, TypedCharactersGoInAndComeOffWhole) {
    const std::u32string typed = U"Zoë 日本🏍";
    std::string text;
    for (char32_t c : typed) engine::utf8_append(text, c);
    EXPECT_EQ(text, "Zoë 日本🏍");
    std::u32string read;
    for (size_t at = 0; at < text.size();) read += engine::utf8_next(text, at);
    EXPECT_EQ(read, typed);
    engine::utf8_pop_back(text);
    engine::utf8_pop_back(text);
    EXPECT_EQ(text, "Zoë 日");
    // Broken bytes read as U+FFFD one byte at a time; no code point past the range is written.
    std::string broken = "a\xC3";
    size_t at = 1;
    EXPECT_EQ(engine::utf8_next(broken, at), U'\uFFFD');
    EXPECT_EQ(at, 2u);
    std::string out;
    engine::utf8_append(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD");
}

TEST(Utf8, ALimitedFieldKeepsWholeCharactersUpToItsLimit) {
    testing_support::TestWorld t("console");
    t.load("Panel");
    auto& field = *t.world.find("Canvas/Name")->get_component<engine::InputField>();
    field.character_limit = 5;
    field.type("Zoë李小龍");
    EXPECT_EQ(field.text, "Zoë李小");
    field.type("Ann");
    EXPECT_EQ(field.text, "Ann");
}

}  // namespace
