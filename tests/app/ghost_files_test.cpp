// Ghost files on the command line's doors: a lap ridden on one store, exported,
// imported into another and ridden against there; bad files refused with why
// and the store as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/console/console.h"
#include "app/game.h"
#include "app/ghost_files.h"
#include "platform/racekit/ghost_records.h"

namespace fs = std::filesystem;

namespace {

// Runs ghost export and import through app::run_ghost_file on stores in a folder of the test's
// own, with console games to fill those stores with ridden laps. Each play() opens a game on a
// named store, sends its lines and shuts the game down, so that a later run() or contents() finds
// the results on disk. run() leaves its output in out_ and err_, to be read before the next run()
// empties them. The folder lives as long as the fixture.
class GhostFiles : public testing::Test {
protected:
    GhostFiles() : dir_(fs::temp_directory_path() / ("throttle_ghosts_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~GhostFiles() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    app::GameOptions options(const std::string& store) const {
        app::GameOptions o;
        o.store_path = path(store);
        // The fixed seed gives each game the same start, whichever store it is on.
        o.seed = 3;
        return o;
    }
    // Console lines in a game on `store`, the store saved after; the last reply.
    std::string play(const std::string& store, const std::vector<std::string>& lines) {
        app::Game game(options(store));
        game.start();
        app::Console c(game);
        std::string reply;
        // Only the last reply comes back, and a line without one gives an empty string; an error
        // on an earlier line shows only through what the last one says.
        for (const std::string& line : lines) reply = c.handle(line).value_or("");
        game.shutdown();
        return reply;
    }
    // A few laps of the free ride on `store`; the ride's `race ghost` after.
    std::string ride_free(const std::string& store, const std::string& throttle) {
        return play(store, {"load Completeplayer", "frame 2", "input throttle 0", "frame 1", "input throttle " + throttle,
                            "frame 6000", "race ghost"});
    }
    // The tests leave track empty on import, where the file itself names its track; on export it
    // says which ghost to write.
    int run(bool import, const std::string& track, const std::string& file, const std::string& store) {
        out_.str(""), err_.str("");
        return app::run_ghost_file({import, track, path(file)}, options(store), out_, err_);
    }
    std::map<std::string, std::string> contents(const std::string& store) {
        std::map<std::string, std::string> all;
        auto s = store::PreferenceStore::open(path(store));
        s->for_each([&](const std::string& k, const store::PrefValue& v) {
            // The type goes in front so that the same number stored as another type counts as a
            // change. std::to_string writes six decimals, so a smaller difference in a float would
            // not show.
            all[k] = std::to_string(static_cast<int>(v.type)) + ":" + std::to_string(v.i) + ":" + std::to_string(v.f) + ":" + v.s;
        });
        return all;
    }
    // Read as binary, so that two exports can be compared byte for byte; a file that cannot be
    // opened gives an empty string.
    std::string file(const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // run() reads it. Truncating keeps a short case from ending in the remains of a longer
        // one.
        std::ofstream(path(name), std::ios::binary | std::ios::trunc) << text;
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(GhostFiles, AGhostExportedFromOneStoreImportsIntoAnotherAndRides) {
    const std::string mine = ride_free("mine.db", "1");
    // Only the start of the reply is checked, as the lap time that follows is not fixed here; the
    // whole reply is kept for the last comparison.
    ASSERT_EQ(mine.rfind("ok {\"track\":\"Hill Run\",\"lap\":", 0), 0u) << mine;
    ASSERT_EQ(run(false, "Hill Run", "hill.ghost", "mine.db"), 0) << err_.str();
    EXPECT_EQ(out_.str().rfind("Exported the ghost of Hill Run (0:", 0), 0u) << out_.str();
    // By its scene's name too.
    ASSERT_EQ(run(false, "Completeplayer", "by_scene.ghost", "mine.db"), 0) << err_.str();
    EXPECT_EQ(file("by_scene.ghost"), file("hill.ghost"));

    ASSERT_EQ(run(true, "", "hill.ghost", "friend.db"), 0) << err_.str();
    EXPECT_EQ(out_.str().rfind("Imported the ghost of Hill Run", 0), 0u) << out_.str();
    EXPECT_EQ(contents("friend.db")["GhostHill Run"], contents("mine.db")["GhostHill Run"]);
    // The friend rides slower and finds the ghost ahead all the way, and keeps it.
    const std::string gap = play("friend.db", {"load Completeplayer", "frame 2", "input throttle 0", "frame 1",
                                               "input throttle 0.8", "frame 1500", "race ghost-gap"});
    // This has to stop the test on any other reply: substr(3) drops "ok ", so "ok 1.25" would give
    // 1.25, and std::stof throws where no number follows.
    ASSERT_EQ(gap.rfind("ok ", 0), 0u) << gap;
    EXPECT_GT(std::stof(gap.substr(3)), 0.5f) << gap;
    // The slower laps must not replace the imported ghost, so `race ghost` answers just as it did
    // on the first store.
    EXPECT_EQ(ride_free("friend.db", "0.8"), mine);
}

TEST_F(GhostFiles, ExportWithoutAGhostSaysSo) {
    EXPECT_EQ(run(false, "Hill Run", "none.ghost", "empty.db"), 2);
    EXPECT_EQ(err_.str(), "throttle: no ghost of Hill Run in the store (ride a lap there first)\n");
    // A refused export must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(path("none.ghost")));
}

TEST_F(GhostFiles, ExportOfANameThatIsNoTrackSaysWhichTracksThereAre) {
    EXPECT_EQ(run(false, "Nowhere", "none.ghost", "empty.db"), 2);
    EXPECT_EQ(err_.str().rfind("throttle: the game has no track Nowhere; its tracks: ", 0), 0u) << err_.str();
    EXPECT_NE(err_.str().find("Hill Run"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(path("none.ghost")));
}

TEST_F(GhostFiles, ABadFileIsRefusedWithWhyAndTheStoreUntouched) {
    ride_free("mine.db", "1");
    ASSERT_EQ(run(false, "Hill Run", "good.ghost", "mine.db"), 0);
    const std::string good = file("good.ghost");
    play("target.db", {"pref-set int TotalCoins 1234"});
    // The target gets a ghost and a coin count before the snapshot, so a refused import that wiped
    // or replaced either would show.
    ASSERT_EQ(run(true, "", "good.ghost", "target.db"), 0);
    const auto before = contents("target.db");
    // Changes the first place where `from` stands. It must occur in the good file, since replace()
    // throws when find() returns npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // A fixed seed makes the noise the same on each run, so a failure can be repeated.
    std::mt19937 random(11);
    std::string noise(5000, ' ');
    for (char& c : noise) c = static_cast<char>(random());
    // Each edited case changes one thing in a good ghost. The newline in "ghost 1\n" ties the
    // match to the whole version number. The huge file has over a million bytes, yet the message
    // says 65537, one more than 65536, so that count is not the file's size.
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"empty", "", "the ghost is empty"},
        {"truncated", good.substr(0, good.size() / 2), "the ghost is cut short or damaged"},
        {"another track", replaced("track Hill Run", "track Moon Run"), "the ghost is of a track this game does not have: Moon Run"},
        {"another layout", replaced("length 7", "length 9"), "the ghost was ridden on another layout of Hill Run"},
        {"another version", replaced("ghost 1\n", "ghost 7\n"), "a ghost of version 7; this game reads version 1"},
        {"huge", good + std::string(1 << 20, 'A'), "the ghost is too large (65537 bytes"},
        {"random bytes", noise, "not a ghost of this game"},
    };
    for (const Case& c : cases) {
        write("bad.ghost", c.text);
        EXPECT_EQ(run(true, "", "bad.ghost", "target.db"), 2) << c.name;
        // Searched for rather than compared whole, as some reasons go on after the part given
        // here.
        EXPECT_NE(err_.str().find(std::string("bad.ghost refused: ") + c.why), std::string::npos) << c.name << ": " << err_.str();
        EXPECT_EQ(contents("target.db"), before) << c.name;
    }
    // A file that is not there gets its own message, "cannot read", and not a refusal of its
    // contents.
    EXPECT_EQ(run(true, "", "missing.ghost", "target.db"), 2);
    EXPECT_EQ(err_.str(), "throttle: cannot read " + path("missing.ghost") + "\n");
    EXPECT_EQ(contents("target.db"), before);
}

}  // namespace
