// A bounded, seeded fuzz run: console lines and scene files made by mutating
// the corpus in tests/fuzz/ (byte flips, cuts, repeats, splices of words the
// inputs use). Whatever comes in, the game neither crashes nor misbehaves
// under the sanitizers: a console line gets one printable reply line, a
// scene file loads or is refused with a message, and a ghost file is
// imported whole or refused with a message and the store as it was.
//
// THROTTLE_FUZZ_RUNS sets the number of mutated inputs of each kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/console/console.h"
#include "app/game.h"
#include "app/ghost_files.h"
#include "platform/racekit/ghost_records.h"
#include "platform/engine/world.h"
#include "platform/store/preference_store.h"

namespace fs = std::filesystem;

namespace {

// Found from the path of this source file, so the source tree must be in place when the test runs.
fs::path corpus_dir(const char* kind) { return fs::path(__FILE__).parent_path() / "corpus" / kind; }

std::vector<std::string> corpus(const char* kind) {
    std::vector<std::string> files;
    for (const auto& f : fs::directory_iterator(corpus_dir(kind))) {
        std::ifstream in(f.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Directory order is not specified. Sorting by content makes the same seed pick the same
    // inputs on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// A value that is not a number gives 0, and the loops then run no inputs.
int runs(int fallback) {
    const char* wanted = std::getenv("THROTTLE_FUZZ_RUNS");
    return wanted ? std::atoi(wanted) : fallback;
}

// Repeatable for a given seed as long as the calls come in the same order. The tests also draw
// their corpus choices from pick, so an added or removed call changes all the inputs after it.
class Mutator {
public:
    Mutator(uint32_t seed, std::vector<std::string> words) : random_(seed), words_(std::move(words)) {}

    std::string mutate(std::string s) {
        // One to four edits, each applied to the result of the one before.
        const int edits = 1 + pick(4);
        for (int i = 0; i < edits; ++i) edit(s);
        return s;
    }
    // Returns 0 to n - 1. Zero is handled apart because n - 1 would wrap round to the largest
    // size_t.
    size_t pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

private:
    void edit(std::string& s) {
        // May equal the size, which is a valid place to insert or erase. The bit flip needs a real
        // byte, so it steps back to the last one and skips an empty string.
        const size_t at = pick(s.size() + 1);
        switch (pick(6)) {
            case 0:
                if (!s.empty()) s[std::min(at, s.size() - 1)] ^= static_cast<char>(1 << pick(8));
                break;
            case 1: s.insert(at, 1, static_cast<char>(pick(256))); break;
            case 2: s.erase(at, pick(16)); break;
            // substr makes a copy first, so inserting a piece of the string into itself is sound.
            case 3: s.insert(at, s.substr(pick(s.size() + 1), pick(24))); break;
            // Takes both 4 and 5, so splicing a word is twice as likely as each other edit.
            default: s.insert(at, words_[pick(words_.size())]); break;
        }
    }
    std::mt19937 random_;
    std::vector<std::string> words_;
};

bool printable_line(const std::string& reply) {
    for (const char c : reply) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and be taken
        // for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return reply == "ok" || reply.rfind("ok ", 0) == 0 || reply.rfind("error ", 0) == 0;
}

// Frames are the one thing a line can ask for without limit: a fuzzed line asks for a few.
std::string few_frames(const std::string& line) {
    static const std::regex time_word(R"(^\s*(frame|wait)\b)");
    // Lines without a time word keep their large numbers, so values such as 2147483648 still reach
    // the other commands.
    if (!std::regex_search(line, time_word)) return line;
    static const std::regex big(R"([0-9]{2,}|[0-9]*\.[0-9]+|[eE])");
    return std::regex_replace(line, big, "1");
}

TEST(Fuzz, ConsoleLinesGetOnePrintableReplyLine) {
    Mutator m(1234, {" ", "\"", "\\", "\\u0000", "\n", "#", "[", "]", ".", "@", "-1", "2147483648", "1e39", "nan",
                     "null", "true", "frame", "load", "call", "set", "get", "pref-set", "store", "ads", "race",
                     "click", "MainMenu", "GamePlay", "GarageManager", "PlayerProfileHandler.AddCoins"});
    const std::vector<std::string> sessions = corpus("console");
    ASSERT_FALSE(sessions.empty());
    app::GameOptions o;
    // Kept in memory, so fuzzed store commands leave no file behind.
    o.store_path = ":memory:";
    o.seed = 5;
    o.scene = "MainMenu";
    std::unique_ptr<app::Game> game;
    std::unique_ptr<app::Console> console;
    for (int run = 0; run < runs(2000); ++run) {
        if (run % 50 == 0) {  // a fresh game now and then, so state from earlier lines does not pile up
            // The console refers to the game, so it must go before the game it was built on is
            // replaced.
            console.reset();
            game = std::make_unique<app::Game>(o);
            game->start();
            console = std::make_unique<app::Console>(*game);
        }
        std::istringstream lines(sessions[m.pick(sessions.size())]);
        std::vector<std::string> all;
        for (std::string line; std::getline(lines, line);) all.push_back(line);
        const std::string line = few_frames(m.mutate(all[m.pick(all.size())]));
        const auto reply = console->handle(line);
        // A line may get no reply at all. The format is checked when there is one.
        if (reply) {
            EXPECT_TRUE(printable_line(*reply)) << "line " << testing::PrintToString(line) << " -> " << *reply;
        }
    }
}

TEST(Fuzz, SceneFilesLoadOrAreRefusedWithAMessage) {
    Mutator m(4321, {"{", "}", "[", "]", ",", ":", "\"", "null", "-1", "1e400", "true", "\"name\"", "\"components\"",
                     "\"children\"", "\"type\"", "\"template\"", "\"set\"", "\"active\"", "\"position\"", "\"Button\"",
                     "\"onClick\"", "\"GarageManager\"", "\"Canvas/Garage\"", "\\u0000", "\"repeat\"", "\"each\"",
                     "\"grid\"", "\"{index}\"", "\"{speed}\"", "\"Tables/Bikes\"", "\"outline\"", "\"radius\"", "3e38"});
    const std::vector<std::string> scenes = corpus("scenes");
    ASSERT_FALSE(scenes.empty());
    // The process id keeps test processes running side by side out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("throttle_fuzz_scenes_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Lists the scene name that each run loads, so that Fuzz.json is found as a scene of the
    // build.
    std::ofstream(dir / "build.json") << R"({"build": ["Fuzz"]})";
    fs::create_directories(dir / "resources" / "Tables");
    // A well-formed table, so that mutated scenes that name Tables/Bikes and {speed} can get past
    // the lookup and reach the code behind it.
    std::ofstream(dir / "resources" / "Tables" / "Bikes.json")
        << R"({"key": "name", "columns": ["name", "speed"], "rows": [["Rookie", 70], ["Street", 140]]})";
    auto store = store::PreferenceStore::in_memory();
    for (int run = 0; run < runs(400); ++run) {
        const std::string text = m.mutate(scenes[m.pick(scenes.size())]);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the world reads it.
        std::ofstream(dir / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;
        engine::WorldOptions wo;
        wo.scenes_dir = dir.string();
        wo.seed = 3;
        engine::World world(*store, wo);
        app::add_game_services(world);
        try {
            // A refusal must arrive as a std::exception with a message. Anything else thrown would
            // fail the test.
            world.switch_scene_now("Fuzz");
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()), "") << testing::PrintToString(text);
            continue;
        }
        // Loading alone does not exercise the components, so an accepted scene must also run for a
        // few frames.
        for (int f = 0; f < 3; ++f) world.frame();
    }
    fs::remove_all(dir);
}

TEST(Fuzz, GhostFilesImportWholeOrAreRefusedWithTheStoreAsItWas) {
    Mutator m(2468, {"\n", " ", "=", "A", "/", "+", "throttle ghost ", "track ", "length ", "lap ", "samples ", "Hill Run",
                     "0", "-1", "1e39", "nan", "inf", "65535", "\u0000"});
    const std::vector<std::string> ghosts = corpus("ghosts");
    ASSERT_FALSE(ghosts.empty());
    auto store = store::PreferenceStore::in_memory();
    engine::WorldOptions wo;
    wo.seed = 3;
    engine::World world(*store, wo);
    const std::vector<app::GameTrack> tracks = app::game_tracks(world);
    ASSERT_FALSE(tracks.empty());
    for (int run = 0; run < runs(2000); ++run) {
        const std::string text = m.mutate(ghosts[m.pick(ghosts.size())]);
        // Set anew on each run, since an accepted ghost may have replaced it. After a refusal the
        // same text must still be there.
        store->set_string("GhostHill Run", "before");
        std::string why;
        racekit::GhostTrace imported;
        if (!app::import_ghost(*store, tracks, text, why, &imported)) {
            EXPECT_NE(why, "") << testing::PrintToString(text);
            EXPECT_EQ(store->get_string("GhostHill Run"), "before");
            continue;
        }
        // What was taken reads back as the ghost of its track, and rides.
        racekit::GhostTrace back;
        // Looked up by the track the import reported, not by the one in the corpus file, as a
        // mutation may have changed it.
        ASSERT_TRUE(racekit::load_ghost(*store, imported.track, back)) << testing::PrintToString(text);
        EXPECT_EQ(back.samples.size(), imported.samples.size());
        // Samples the lap at uneven points and up to a second past its end. The distance must stay
        // on the track, with 0.1 allowed for float rounding.
        for (float t = 0; t < back.lap + 1; t += 0.37f) {
            const racekit::GhostSample s = back.at(t);
            EXPECT_TRUE(s.distance >= 0 && s.distance <= back.track_length + 0.1f) << t;
            EXPECT_GE(back.time_at(s.distance), 0);
        }
    }
}

}  // namespace
