// However a session ends (its input done, the game quit, a signal), the
// program saves what is pending once more and its last line on standard
// error says what came of it. Tried on the program itself, on a store in a
// folder of the test's own.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <stdlib.h>

#include "platform/store/preference_store.h"
#include "support/game_process.h"

namespace fs = std::filesystem;
using testing_support::GameProcess;

namespace {

class SessionEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "session_end.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "prefs.db").string();
        // The player's store, there before the session, as it is between two.
        auto s = store::PreferenceStore::open(path_, [](const std::string&) {});
        s->set_int("TotalCoins", 100);
        ASSERT_TRUE(s->commit());
    }
    void TearDown() override { fs::remove_all(dir_); }

    GameProcess::Options console(std::vector<std::string> more = {}) const {
        GameProcess::Options o;
        o.args = {"console", "--store", path_, "--seed", "1"};
        o.args.insert(o.args.end(), more.begin(), more.end());
        return o;
    }
    int32_t stored(const std::string& key) const {
        return store::PreferenceStore::open(path_, [](const std::string&) {})->get_int(key, -1);
    }

    fs::path dir_;
    std::string path_;
};

std::string last(const std::vector<std::string>& lines) { return lines.empty() ? "(none)" : lines.back(); }

// Another program's transaction on the file, for as long as it is held.
struct OtherWriter {
    sqlite3* db = nullptr;
    explicit OtherWriter(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    void let_go() {
        if (db) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    ~OtherWriter() { let_go(); }
};

TEST_F(SessionEnd, EachEndingSavesWhatThePassingTroubleHeldBackAndSaysSo) {
    struct Ending {
        const char* name;
        std::function<void(GameProcess&)> end;
        int status;
        const char* cause;  // leads the last line
    };
    const Ending endings[] = {
        {"the end of input", [](GameProcess& g) { g.close_input(); }, 0, ""},
        {"the end of input after a few frames",
         [](GameProcess& g) {
             g.send("frame 8");
             EXPECT_EQ(g.reply(), "ok");
             g.close_input();
         },
         0, ""},
        {"SIGTERM", [](GameProcess& g) { g.signal(SIGTERM); }, 128 + SIGTERM, "stopped by signal 15; "},
        {"SIGINT", [](GameProcess& g) { g.signal(SIGINT); }, 128 + SIGINT, "stopped by signal 2; "},
        {"SIGHUP", [](GameProcess& g) { g.signal(SIGHUP); }, 128 + SIGHUP, "stopped by signal 1; "},
        {"SIGPIPE", [](GameProcess& g) { g.signal(SIGPIPE); }, 128 + SIGPIPE, "stopped by signal 13; "},
        {"a game quit",
         [](GameProcess& g) {
             for (const char* line : {"load FreePlayMenu", "frame 2", "call UIManager.QuitApplication"}) {
                 g.send(line);
                 EXPECT_EQ(g.reply(), "ok") << line;
             }
             for (const char* line : {"pref TotalCoins", "frame", "bogus"}) {
                 g.send(line);
                 EXPECT_EQ(g.reply(), "error the game has quit") << line;
             }
             g.close_input();
         },
         0, ""},
    };
    for (const bool troubled : {false, true}) {
        for (const Ending& e : endings) {
            SCOPED_TRACE(std::string(e.name) + (troubled ? ", the file held a while by another program" : ""));
            std::optional<OtherWriter> other;
            if (troubled) other.emplace(path_);
            GameProcess game(console());
            // Coins won every few frames while the file cannot be written.
            for (int n = 1; n <= 30; ++n) {
                game.send("pref-set int TotalCoins " + std::to_string(1000 + n));
                game.send("frame 3");
                EXPECT_EQ(game.reply(), "ok");
                EXPECT_EQ(game.reply(), "ok");
            }
            game.send("store");
            EXPECT_EQ(game.reply().find(R"("pending":1)") != std::string::npos, troubled);
            if (other) other->let_go();  // just before the end
            e.end(game);
            EXPECT_EQ(game.wait(), e.status);
            EXPECT_EQ(last(game.err_lines()), std::string("throttle: ") + e.cause + "progress saved");
            EXPECT_EQ(stored("TotalCoins"), 1030);
        }
    }
}

// Where the trouble has not passed by the end, the last line names what is lost and why.
TEST_F(SessionEnd, ATroubleStillThereAtTheEndIsNamed) {
    OtherWriter other(path_);
    GameProcess game(console());
    game.send("pref-set int TotalCoins 700");
    game.send("pref-set int LockStatus3 1");
    EXPECT_EQ(game.reply(), "ok");
    EXPECT_EQ(game.reply(), "ok");
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 128 + SIGTERM);
    EXPECT_EQ(last(game.err_lines()),
              "throttle: stopped by signal 15; 2 changes could not be saved: another program is writing to the file");
    other.let_go();
    EXPECT_EQ(stored("TotalCoins"), 100);
}

// A size limit on files (ulimit -f) is a full disk: the game never dies of it,
// everything saved before the limit stays saved, and the last line names the limit.
TEST_F(SessionEnd, AFileSizeLimitIsAFullDiskNotADeath) {
    struct Case {
        long blocks;  // of ulimit -f, 1024 bytes each
    };
    for (const Case c : {Case{2000}, Case{4500}}) {
        SCOPED_TRACE("ulimit -f " + std::to_string(c.blocks));
        fs::remove(path_);
        fs::remove(path_ + "-wal");
        GameProcess::Options o = console();
        o.size_limit_bytes = c.blocks * 1024;
        GameProcess game(o);
        game.send("frame");
        EXPECT_EQ(game.reply(), "ok");
        // Rows of 600 KB, more than the file and its log can hold under the limit.
        const std::string big = "\"" + std::string(600 * 1024, 'x') + "\"";
        constexpr int kRows = 16;
        int saved = 0;
        for (int n = 1; n <= kRows; ++n) {
            game.send("pref-set string Big" + std::to_string(n) + " " + big);
            EXPECT_EQ(game.reply(), "ok");
            game.send("store");
            if (game.reply().find(R"("pending":0)") != std::string::npos) saved = n;
        }
        game.close_input();
        EXPECT_EQ(game.wait(), 0);
        EXPECT_GE(saved, 2);
        EXPECT_LT(saved, kRows);
        const std::string lost = last(game.err_lines());
        EXPECT_NE(lost.find("could not be saved: the file has reached the size limit set for the game (ulimit -f)"),
                  std::string::npos)
            << lost;
        auto s = store::PreferenceStore::open(path_, [](const std::string&) {});
        for (int n = 1; n <= saved; ++n) EXPECT_TRUE(s->has_key("Big" + std::to_string(n))) << n;
    }
}

// The terminal front end, stopped by each signal it can catch, ends as the console does.
TEST_F(SessionEnd, TheTerminalStoppedByASignalSavesAndSaysSo) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        GameProcess::Options o;
        o.args = {"--store", path_, "--seed", "1"};
        o.in_terminal = true;
        GameProcess game(o);
        ASSERT_TRUE(game.wait_for_output(200)) << "the game drew nothing";
        game.signal(sig);
        EXPECT_EQ(game.wait(), 128 + sig);
        EXPECT_EQ(last(game.err_lines()), "throttle: stopped by signal " + std::to_string(sig) + "; progress saved");
    }
}

}  // namespace
