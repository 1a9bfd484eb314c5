// The page's frame text written as it goes: whatever a name holds, the text
// reads back as the same values, and a number that is no number is null.

#include "app/web/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

TEST(JsonText, ReadsBackAsTheValuesWritten) {
    const char* names[] = {"", "Zoë 日本", "say \"hi\"", "back\\slash", "tab\there", "bell\x07", "line\nnext"};
    for (const char* name : names) {
        std::string s;
        web::JsonText j(s);
        j.open('{').key("name").value(name).key("list").open('[').value(1).value(-2.5f).value(true).close(']');
        j.key("box").box(0, 1.5f, 390, 844).key("nested").open('{').close('}').close('}');
        const auto back = nlohmann::json::parse(s);
        EXPECT_EQ(back.at("name").get<std::string>(), name);
        EXPECT_EQ(back.at("list"), nlohmann::json::parse("[1,-2.5,true]"));
        EXPECT_EQ(back.at("box"), nlohmann::json::parse("[0,1.5,390,844]"));
        EXPECT_TRUE(back.at("nested").empty());
    }
}

TEST(JsonText, NumbersAreWrittenToAThousandthAndOneThatIsNoNumberIsNull) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {{0, "0"}, {8.891901, "8.892"}, {-0.0004, "0"}, {-0.25, "-0.25"}, {1234.5, "1234.5"},
                 {-7.0999, "-7.1"}, {0.05, "0.05"}, {3e13, "3e+13"}, {std::nan(""), "null"},
                 {-std::numeric_limits<double>::infinity(), "null"}};
    for (const Case& c : cases) {
        std::string s;
        web::JsonText(s).value(c.x);
        EXPECT_EQ(s, c.text) << c.x;
    }
}

}  // namespace
