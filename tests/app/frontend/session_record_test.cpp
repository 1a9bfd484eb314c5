// A player's session written down by the player session replays through the
// console to the same store, whichever front end played it.

#include "app/frontend/session_record.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/console/console.h"
#include "app/frontend/player_session.h"
#include "platform/engine/world.h"
#include "../../menu/menu_world.h"

namespace {

using frontend::Intent;
using frontend::PlayerSession;

// Plays a session through PlayerSession with a SessionRecord attached, then feeds the written
// lines to a Console over a second game and compares the two stores. Both games take the same
// seed, frame rate, scenes and first scene from options(), so the recorded input is what must
// carry the rest. The other tests cover a record that cannot be opened and the choice of a seed
// when recording.
struct RecordedSession : ::testing::Test {
    // The process id in the name keeps test processes running side by side out of each other's
    // file.
    std::string path = (std::filesystem::temp_directory_path() / ("throttle_record_" + std::to_string(::getpid()))).string();
    // A path that was never created is no error for remove(), so a test that writes nothing can
    // use this fixture too.
    void TearDown() override { std::filesystem::remove(path); }

    app::GameOptions options(bool recording) const {
        app::GameOptions o;
        o.store_path = ":memory:";
        o.fps = 30;
        o.seed = 5;
        o.scenes_dir = menu_test::menu_scenes_dir();
        o.scene = "MainMenu";
        if (recording) o.record = path;
        return o;
    }
    // A click in the middle of the control at `path`, as a pointer gives it.
    static void click(PlayerSession& s, const std::string& path) {
        for (const frontend::Widget& w : s.layout().widgets)
            if (w.object->path() == path) {
                // Half the width across and half a cell down from the top: a control at x 2, 12
                // wide, on row 4 is pressed at (8, 4.5).
                s.press_at(static_cast<float>(w.rect.x) + static_cast<float>(w.rect.w) / 2, static_cast<float>(w.rect.y) + 0.5f);
                return;
            }
        ADD_FAILURE() << "nothing on screen at " << path;
    }
    static void frames(PlayerSession& s, int n) {
        for (int i = 0; i < n; ++i) s.step_frame();
    }
};

TEST_F(RecordedSession, ReplaysThroughTheConsoleToTheSameStore) {
    app::GameOptions played_with = options(true);
    app::Game played(played_with);
    frontend::SessionRecord record;
    std::string why;
    ASSERT_TRUE(record.open(played_with, played.world(), why)) << why;
    played.start();
    {
        // The block ends the session before the record is closed, as the session holds a pointer
        // to it.
        PlayerSession s(played.world(), "test", &record);
        frames(s, 5);
        s.type_text("Zoë 日本");
        s.act(Intent::Press);  // the name, typed and sent with OK
        frames(s, 3);
        click(s, "Menu/SignUpRewardPnl/ClaimButton");
        frames(s, 3);
        s.act(Intent::AskQuit);  // a hold on game time and its release
        frames(s, 4);
        s.act(Intent::No);
        click(s, "Menu/Home/CareerButton");  // the ladder opens on the next level: a drag
        frames(s, 3);
        s.wheel(1);
        frames(s, 10);
    }
    record.close();
    // Two stores with next to nothing in them would compare equal below and prove little.
    ASSERT_GT(menu_test::snapshot(played.store()).size(), 2u);

    app::Game replayed(options(false));
    app::Console console(replayed);
    replayed.start();
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        std::optional<std::string> reply = console.handle(line);
        // A line may go without a reply. The message can dereference reply because the expectation
        // fails only when there is one.
        EXPECT_TRUE(!reply || reply->rfind("error", 0) != 0) << line << " -> " << *reply;
    }
    EXPECT_EQ(lines.front().rfind("# throttle --seed 5 --fps 30 --scene MainMenu", 0), 0u) << lines.front();
    // Whole lines are compared, so the name must stand in the record as it was typed, its
    // non-ASCII letters unescaped.
    for (const char* said : {"type Menu/ProfilePnl/NameInput \"Zoë 日本\"", "click Menu/ProfilePnl/OkButton",
                             "hold test-question", "release test-question"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << said;
    EXPECT_EQ(menu_test::snapshot(replayed.store()), menu_test::snapshot(played.store()));
}

TEST_F(RecordedSession, AFileThatCannotBeWrittenIsSaidAndNothingStarts) {
    app::GameOptions o = options(true);
    o.record = "/nonexistent-folder/record";
    app::Game game(o);
    frontend::SessionRecord record;
    std::string why;
    EXPECT_FALSE(record.open(o, game.world(), why));
    EXPECT_EQ(why, "cannot write the record /nonexistent-folder/record");
    EXPECT_FALSE(record.is_open());
}

TEST(ARecordingsSeed, ComesFromTheClockOnlyWhenRecordingWithoutOne) {
    struct Case {
        const char* record;
        std::optional<uint64_t> seed;
        bool seeded;
    } cases[] = {{"", std::nullopt, false}, {"f", std::nullopt, true}, {"f", 9, true}};
    for (const Case& c : cases) {
        app::GameOptions o;
        o.record = c.record;
        o.seed = c.seed;
        frontend::SessionRecord::choose_seed(o);
        EXPECT_EQ(o.seed.has_value(), c.seeded) << c.record;
        // A seed that was given must survive: 9 stays 9, where the second case only has to get
        // some seed.
        if (c.seed) {
            EXPECT_EQ(*o.seed, *c.seed);
        }
    }
}

}  // namespace
