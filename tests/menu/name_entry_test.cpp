// A name typed into either menu's name field is the name stored and shown:
// whole, however long, in any script.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "app/game.h"
#include "platform/engine/utf8.h"

namespace {

// 40 characters in Latin with accents, Chinese, Japanese and Korean.
const std::string kName = "Zoë Łukasiewicz-Núñez 李小龍 とうきょう 서울 Ærø!!";

struct NameField {
    const char* scene;
    const char* open;  // opens the name panel
    const char* field;
    const char* confirm;
    const char* key;
    const char* shown;  // a label that shows the confirmed name
};

TEST(NameEntry, ANameTypedThroughTheConsoleIsStoredWhole) {
    ASSERT_EQ(engine::utf8_length(kName), 40u);
    ASSERT_GT(kName.size(), 40u);
    const NameField fields[] = {
        {"MainMenu", "frame 1", "Menu/ProfilePnl/NameInput", "Menu/ProfilePnl/OkButton", "PlayerName", "Menu/Home/PlayerName"},
        {"FreePlayMenu", "call UIManager.EnableProfile", "Canvas/Profile/NameInput", "Canvas/Profile/Save", "playername", "Canvas/MainMenu/PlayerName"},
    };
    const std::string typed = nlohmann::json(kName).dump();
    for (const NameField& f : fields) {
        app::GameOptions o;
        o.store_path = ":memory:";
        o.seed = 1;
        o.scene = f.scene;
        app::Game game(o);
        game.start();
        app::Console c(game);
        auto run = [&](const std::string& line) { return c.handle(line).value_or("(no reply)"); };
        ASSERT_EQ(run("frame 2"), "ok");
        ASSERT_EQ(run(f.open), "ok") << f.scene;  // a first start: the main menu asks at once

        EXPECT_EQ(run(std::string("type ") + f.field + " " + typed), "ok") << f.scene;
        EXPECT_EQ(run(std::string("click ") + f.confirm), "ok") << f.scene;
        EXPECT_EQ(run(std::string("pref ") + f.key), R"(ok {"type":"string","value":)" + typed + "}") << f.scene;
        EXPECT_EQ(game.store().get_string(f.key), kName) << f.scene;
        const std::string label = run(std::string("find ") + f.shown);
        EXPECT_NE(label.find("\"text\":" + typed), std::string::npos) << f.scene << ": " << label;
    }
}

}  // namespace
