/*
 * Checks that text is cut and padded by terminal columns rather than bytes or characters.
 */
#include "app/terminal/cells.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Wide scripts take two cells; nothing is ever cut inside a character.
TEST(Cells, TextFitsByColumnsNeverSplittingACharacter) {
    // Copied into a string because a later setlocale call may overwrite the returned text.
    std::string was = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no UTF-8 locale";
    struct Case {
        const char* text;
        int width;
        const char* start, *end;
    } cases[] = {
        {"Zoë 日本", 8, "Zoë 日本", "Zoë 日本"}, {"Zoë 日本", 7, "Zoë 日", "oë 日本"},
        {"Zoë 日本", 5, "Zoë ", " 日本"},         {"日本", 1, "", ""},
    };
    // The sample is 4 + 2 + 2 = 8 columns. In 7, the start keeps only 6, since half of the last
    // character cannot be shown.
    for (const Case& c : cases) {
        EXPECT_EQ(terminal::fit(c.text, c.width), c.start) << c.text << " in " << c.width;
        EXPECT_EQ(terminal::fit_end(c.text, c.width), c.end) << c.text << " in " << c.width;
    }
    EXPECT_EQ(terminal::columns("Zoë 日本"), 8);
    EXPECT_EQ(terminal::pad("日本", 5), "日本 ");
    std::setlocale(LC_CTYPE, was.c_str());
}

}  // namespace
