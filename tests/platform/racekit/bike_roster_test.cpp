// The roster as the garage, the race and the computer riders read it: every
// bike's row whole, or a fault naming the file, the row and the column.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/engine/scene_builder.h"
#include "platform/engine/scene_catalog.h"
#include "platform/racekit/bike_roster.h"

namespace {

namespace fs = std::filesystem;

// Rows are plain lists of values matched to these names by place, so the rows in the tests must
// keep this order.
const char* const kColumns =
    R"("columns": ["name", "price", "owned", "speed", "braking", "handling", "torque",
                   "max_speed", "max_braking", "max_handling", "max_torque",
                   "speed_step", "braking_step", "handling_step", "torque_step"])";

// A scenes folder whose roster is these rows.
std::string roster_of(const std::string& rows, const std::string& columns = kColumns) {
    // The process id keeps test programs running side by side out of each other's folder. Within
    // one process the folder is shared: a new call wipes the roster of the call before.
    const fs::path dir = fs::temp_directory_path() / ("throttle_roster_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "resources" / "Bikes");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its folder is handed to a catalog.
    std::ofstream(dir / "resources" / "Bikes" / "Roster.json") << "{\"key\": \"name\", " << columns << ", \"rows\": [" << rows << "]}";
    return dir.string();
}

// The attributes run 30, 31, 32 and so on, so a value read from a neighbouring column would show.
TEST(BikeRoster, ReadsEveryRowInOrder) {
    engine::SceneCatalog catalog(roster_of(R"(["Rookie", 300, 1, 70, 30, 31, 32, 76, 33, 34, 35, 3, 2, 2, 1],
                                              ["Street", 900, 0, 140, 40, 41, 42, 143, 43, 44, 45, 3, 2, 2, 1])"));
    auto roster = racekit::read_bike_roster(catalog);
    ASSERT_EQ(roster.size(), 2u);
    EXPECT_EQ(roster[0].name, "Rookie");
    EXPECT_TRUE(roster[0].owned);
    EXPECT_EQ(roster[0].handling, 31);
    EXPECT_EQ(roster[1].price, 900);
    EXPECT_FALSE(roster[1].owned);
    EXPECT_EQ(roster[1].max_torque, 45);
    EXPECT_EQ(roster[1].speed_step, 3);
    EXPECT_EQ(roster[1].torque_step, 1);
}

TEST(BikeRoster, AFaultyRowIsRefusedWithTheRowAndTheColumnNamed) {
    struct Case {
        const char* what;
        std::string rows, columns;
        std::vector<const char*> said;
    };
    const std::string rookie = R"(["Rookie", 300, 1, 70, 30, 30, 30, 76, 32, 32, 32, 3, 2, 2, 1])";
    // Rows count from 0, so the second bike is row 1. The short row has ten values, which makes
    // the eleventh column, max_torque, the first one missing. The second Rookie is also no faster
    // than the first, yet the fault expected is its name.
    const Case cases[] = {
        {"a bike short of a column", rookie + R"(, ["Street", 900, 0, 140, 40, 40, 40, 143, 42, 42])", kColumns,
         {"Roster.json", "row 1", "field 'max_torque'", "missing"}},
        {"a column the roster lacks", R"(["Rookie", 300, 1, 70, 30, 30, 76, 32, 32, 32])",
         R"("columns": ["name", "price", "owned", "speed", "braking", "handling", "max_speed", "max_braking", "max_handling", "max_torque"])",
         {"Roster.json", "row 0", "field 'torque'", "no such column"}},
        {"a second bike of one name", rookie + ", " + rookie, kColumns,
         {"Roster.json", "row 1", "field 'name'", "\"Rookie\" is in row 0 already"}},
        {"a price in words", R"(["Rookie", "cheap", 1, 70, 30, 30, 30, 76, 32, 32, 32, 3, 2, 2, 1])", kColumns,
         {"row 0", "field 'price'", "expected a whole number"}},
        {"a bike no faster than the one before", rookie + R"(, ["Slow", 900, 0, 60, 40, 40, 40, 143, 42, 42, 42, 3, 2, 2, 1])", kColumns,
         {"row 1", "field 'speed'", "faster than the bike before"}},
        {"no bikes", "", kColumns, {"Roster.json", "no bikes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneCatalog catalog(roster_of(c.rows, c.columns));
        // If nothing is thrown the message stays empty and the search for its parts fails, so a
        // faulty row that is accepted fails the test too.
        std::string message;
        try {
            racekit::read_bike_roster(catalog);
        } catch (const engine::SceneError& e) {
            message = e.what();
        }
        // The parts are looked for one by one, which leaves the wording between them free to
        // change.
        for (const char* part : c.said) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

}  // namespace
