#include "app/frontend/menu_notes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "menu/career_manager.h"
#include "menu/character_manager.h"
#include "menu/garage_manager.h"
#include "menu/menu_world.h"
#include "platform/engine/scene_catalog.h"

namespace {

using menu_test::MenuWorld;

// A returning player's menu with these whole numbers stored, its notes found.
struct NotedMenu {
    explicit NotedMenu(std::initializer_list<std::pair<const char*, int>> stored) {
        m.returning_player();
        for (const auto& [key, value] : stored) m.store().set_int(key, value);
        m.open();
        notes.find(m.world());
    }
    frontend::Layout layout() {
        frontend::Layout l = frontend::lay_out(m.world());
        notes.apply(m.world(), l);
        return l;
    }
    MenuWorld m;
    frontend::MenuNotes notes;
};

// The fallback text keeps a widget that is absent from the layout apart from one drawn with empty
// text.
std::string shown(const frontend::Layout& l, const std::string& path) {
    for (const auto& w : l.widgets)
        if (w.object->path() == path) return w.text;
    return "(not drawn)";
}

TEST(MenuNotes, TheGarageAndTheRidersSayWhatIsOwnedAndInUse) {
    MenuWorld m;
    m.returning_player();
    m.store().set_int("CurrentBike", 0);
    m.store().set_int("CurrentCharacter", 0);
    m.store().set_int("CharacterLock2", 1);
    m.open();
    frontend::MenuNotes notes;
    notes.find(m.world());
    auto layout = [&] {
        frontend::Layout l = frontend::lay_out(m.world());
        notes.apply(m.world(), l);
        return l;
    };

    m.press("Menu/Home/PlayButton");
    frontend::Layout l = layout();
    EXPECT_EQ(shown(l, "Menu/Garage/Price"), "Owned");  // the starting bike, not an empty price
    EXPECT_EQ(shown(l, "Menu/Garage/Showcase/BikeModel0"), "<=o==o=>  Rookie 125  - in use");
    m.press("Menu/Garage/Bike1Button");
    l = layout();
    EXPECT_EQ(shown(l, "Menu/Garage/Price"), "900 coins");
    EXPECT_EQ(shown(l, "Menu/Garage/Showcase/BikeModel1"), "<=o===o=>  Street 250");
    m.press("Menu/Garage/Bike0Button");
    m.press("Menu/Garage/UpgradeButton");
    EXPECT_EQ(shown(layout(), "Menu/Garage/UpgradePnl/SpeedPrice"), "30 coins");  // a price, not a value

    m.press("Menu/Garage/BackButton");
    m.press("Menu/Home/RidersButton");
    m.world().frame();  // the rider screen starts
    l = layout();
    EXPECT_EQ(shown(l, "Menu/Riders/Rider1Dim"), "800");
    EXPECT_EQ(shown(l, "Menu/Riders/Rider2Dim"), "Owned");
    // The rider raced as is said to ride in one place: where it stands.
    EXPECT_EQ(shown(l, "Menu/Riders/RiderModels/RiderModel0"), "(o)-< Rex");
    EXPECT_EQ(shown(l, "Menu/Riders/Price"), "Rides now");
    m.press("Menu/Riders/RightButton");
    m.world().frame();  // the list stops: the rider's price is written
    l = layout();
    EXPECT_EQ(shown(l, "Menu/Riders/Price"), "800 coins");
    EXPECT_EQ(shown(l, "Menu/Riders/Rider0Dim"), "Rides now");
    // Each rider's word stays in its place as the selection moves: the one on show keeps its price there.
    EXPECT_EQ(shown(l, "Menu/Riders/Rider1Dim"), "800");
    EXPECT_EQ(shown(l, "Menu/Riders/Rider1Lock"), "") << "the price says it";
    EXPECT_EQ(shown(l, "Menu/Riders/Rider2Dim"), "Owned");
}

// A greyed upgrade says why: it is at its cap.
TEST(MenuNotes, AnUpgradeAtItsCapSaysMax) {
    NotedMenu menu({{"TotalCoins", 5000}, {"Speed0", 999}});  // past any cap
    menu.m.press("Menu/Home/PlayButton");
    menu.m.press("Menu/Garage/UpgradeButton");
    frontend::Layout l = menu.layout();
    EXPECT_EQ(shown(l, "Menu/Garage/UpgradePnl/SpeedPrice"), "MAX");
    EXPECT_EQ(shown(l, "Menu/Garage/UpgradePnl/BrakingPrice"), "30 coins") << "one below its cap: for sale";
}

// The store's free coins, greyed while their ad is out, say they come back.
TEST(MenuNotes, TheFreeCoinsGreyedWhileTheirAdIsOutSaySo) {
    NotedMenu menu({});
    menu.m.press("Menu/Home/StoreButton");
    auto& button = *menu.m.obj("Menu/Store/FreeCoinsButton").get_component<engine::Button>();
    EXPECT_EQ(shown(menu.layout(), "Menu/Store/FreeCoinsButton"), "Free coins");
    button.interactable = false;  // as while its ad is out
    EXPECT_EQ(shown(menu.layout(), "Menu/Store/FreeCoinsButton"), "Free coins - back in a moment");
}

// The riders' Next, greyed on a rider not owned, says why beside it: buy the
// rider first, and how many coins are missing; on an owned rider nothing.
TEST(MenuNotes, TheRidersGreyedNextSaysWhy) {
    struct Case {
        int coins;
        int luna_owned;
        const char* why;
    } cases[] = {
        {500, 0, "Buy this rider first: 300 more coins"},  // Luna is 800
        {800, 0, "Buy this rider first"},
        {5000, 1, ""},
    };
    for (const Case& c : cases) {
        NotedMenu menu({{"TotalCoins", c.coins}, {"CharacterLock1", c.luna_owned}});
        menu.m.press("Menu/Home/RidersButton");
        menu.m.world().frame();
        EXPECT_EQ(shown(menu.layout(), "Menu/Riders/SelectReason"), "") << "Rex, owned";
        menu.m.press("Menu/Riders/RightButton");
        menu.m.world().frame();
        EXPECT_EQ(shown(menu.layout(), "Menu/Riders/SelectReason"), c.why) << c.coins;
        if (!c.luna_owned && c.coins >= 800) {
            menu.m.press("Menu/Riders/BuyButton");
            EXPECT_EQ(shown(menu.layout(), "Menu/Riders/SelectReason"), "") << "bought";
        }
    }
}

// Coming back to the riders after browsing: the list, the model and the
// words are of the rider raced as, not of the one last looked at.
TEST(MenuNotes, TheRidersOpenOnTheRiderRacedAs) {
    NotedMenu menu({{"CurrentCharacter", 2}, {"CharacterLock2", 1}});
    MenuWorld& m = menu.m;
    frontend::MenuNotes& notes = menu.notes;
    m.press("Menu/Home/RidersButton");
    m.world().frame();
    auto open = notes.take_opening(m.world(), frontend::lay_out(m.world()));
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->list);
    EXPECT_EQ(open->entry, 2);
    open->list->drag_to(open->entry);
    for (int i = 0; i < 3; ++i) m.world().frame();
    const auto* riders = m.world().find_component<menu::CharacterManager>();
    EXPECT_EQ(riders->current_character, 2);
    EXPECT_EQ(open->list->centred_content(), 2);
    EXPECT_TRUE(m.obj("Menu/Riders/RiderModels/RiderModel2").active_self());
    EXPECT_FALSE(m.obj("Menu/Riders/RiderModels/RiderModel0").active_self());
    EXPECT_FALSE(notes.take_opening(m.world(), frontend::lay_out(m.world()))) << "once per opening";
}

TEST(MenuNotes, AtTheFirstStartLeavingTheNamePanelAsksFirst) {
    MenuWorld m;
    m.open();  // a first start: the name panel is up
    frontend::MenuNotes notes;
    notes.find(m.world());
    // An empty string means that nothing needs asking.
    EXPECT_NE(notes.ask_before_back(m.world()), "");
    m.obj("Menu/ProfilePnl/NameInput").get_component<engine::InputField>()->type("Zoë");
    m.press("Menu/ProfilePnl/OkButton");
    EXPECT_EQ(notes.ask_before_back(m.world()), "");
}

}  // namespace

namespace {

int index_of(const frontend::Layout& l, const std::string& path) {
    for (size_t i = 0; i < l.widgets.size(); ++i)
        if (l.widgets[i].object && l.widgets[i].object->path() == path) return static_cast<int>(i);
    return -1;
}

TEST(MenuNotes, TheLadderOpensOnTheNextLevelAndSaysWhatEachLevelHolds) {
    MenuWorld m;
    m.returning_player();
    m.store().set_int("UnlockedLevel", 3);
    m.store().set_float("BestTimeFloatGamePlay", 65.3f);
    m.open();
    frontend::MenuNotes notes;
    notes.find(m.world());
    EXPECT_FALSE(notes.take_opening(m.world(), frontend::lay_out(m.world())));  // home: nothing to open on

    m.press("Menu/Home/CareerButton");
    auto open = notes.take_opening(m.world(), frontend::lay_out(m.world()));
    ASSERT_TRUE(open && open->list);
    EXPECT_EQ(open->entry, 3);
    EXPECT_FALSE(notes.take_opening(m.world(), frontend::lay_out(m.world())));  // once per opening
    m.drag("Menu/Career/LevelList", open->entry);
    EXPECT_EQ(m.component<menu::CareerManager>().current_level, 3);  // the screen's own code took the level

    struct Case {
        int level;
        const char* said;
        const char* greyed;  // why Race! is greyed; empty when it is not
    } cases[] = {
        // The stand-in race scenes hold no track: the scene's name stands in for it.
        {3, "GamePlay, 1 lap, 4 riders · First win: 500 coins · Best lap: 1:05.3", ""},
        {1, "GamePlay, 1 lap, 3 riders · Won: no more coins · Best lap: 1:05.3", ""},
        {29, "Track03, 1 lap, 6 riders · First win: 700 coins · Best lap: none yet", "Locked: win level 29 to open it"},
    };
    for (const Case& c : cases) {
        m.drag("Menu/Career/LevelList", c.level);
        frontend::Layout l = frontend::lay_out(m.world());
        notes.apply(m.world(), l);
        EXPECT_EQ(shown(l, "Menu/Career/LevelDetails"), c.said);
        EXPECT_EQ(shown(l, "Menu/Career/SelectReason"), c.greyed) << c.level;
        EXPECT_EQ(m.pressable("Menu/Career/SelectButton"), !*c.greyed) << c.level;
    }
    // Back home and in again: it opens on the next level once more.
    m.press("Menu/Career/BackButton");
    EXPECT_FALSE(notes.take_opening(m.world(), frontend::lay_out(m.world())));
    m.press("Menu/Home/CareerButton");
    open = notes.take_opening(m.world(), frontend::lay_out(m.world()));
    ASSERT_TRUE(open && open->list);
    EXPECT_EQ(open->entry, 3);
}

// Three looks on the ladder's cards, the centred one bare; and the ladder
// runs from the first level to the last without coming round.
TEST(MenuNotes, TheLadderShowsEachLevelWonNextOrNotOpenAndStopsAtItsEnds) {
    NotedMenu n({{"UnlockedLevel", 3}});
    n.m.press("Menu/Home/CareerButton");
    n.m.drag("Menu/Career/LevelList", 0);
    const frontend::Layout l = n.layout();
    struct Case {
        int card;
        const char* shows;
    } cases[] = {{0, "(not drawn)"}, {1, "Won"}, {2, "Won"}, {3, "Next"}, {4, "Dim"}, {29, "Dim"}};
    for (const Case& c : cases)
        EXPECT_EQ(shown(l, "Menu/Career/Cards/Level" + std::to_string(c.card) + "/Overlay"), c.shows) << c.card;

    auto list = [&](const frontend::Layout& at) -> const frontend::Widget& {
        for (const auto& w : at.widgets)
            if (w.object->path() == "Menu/Career/LevelList") return w;
        throw std::runtime_error("no ladder");
    };
    EXPECT_EQ(frontend::list_entry(list(l), -1), nullptr) << "nothing before the first level";
    ASSERT_NE(frontend::list_entry(list(l), 1), nullptr);
    EXPECT_EQ(*frontend::list_entry(list(l), 1), "Level 2");
    n.m.drag("Menu/Career/LevelList", 29);
    const frontend::Layout last = n.layout();
    EXPECT_EQ(frontend::list_entry(list(last), 1), nullptr) << "nothing after the last";
    EXPECT_EQ(*frontend::list_entry(list(last), -1), "Level 29");
}

TEST(MenuNotes, TheGarageOpensOnTheBikeInUseAndShowsTheFocusedBikesCard) {
    MenuWorld m;
    m.returning_player();
    m.store().set_int("LockStatus1", 1);
    m.store().set_int("CurrentBike", 1);
    m.store().set_int("TotalCoins", 500);
    m.open();
    frontend::MenuNotes notes;
    notes.find(m.world());
    m.press("Menu/Home/PlayButton");
    frontend::Layout l = frontend::lay_out(m.world());
    auto open = notes.take_opening(m.world(), l);
    ASSERT_TRUE(open && open->button);
    EXPECT_EQ(open->button->game_object().path(), "Menu/Garage/Bike1Button");
    open->button->click();
    EXPECT_EQ(m.component<menu::GarageManager>().current_bike, 1);

    l = frontend::lay_out(m.world());
    frontend::Layout card = notes.focus_card(m.world(), l, index_of(l, "Menu/Garage/Bike2Button"));
    ASSERT_EQ(card.widgets.size(), 10u);  // a frame, a line, four names and four bars
    EXPECT_EQ(card.widgets[0].text, "Sport 600 - Enter shows it");
    EXPECT_EQ(card.widgets[1].text, "Price: 2000 coins, you need 1500 more");
    EXPECT_LE(card.widgets[1].text.size(), static_cast<size_t>(card.widgets[1].rect.w));  // whole, not cut
    EXPECT_EQ(card.widgets[3].value, 210);  // its top speed, on the garage's own scale
    const engine::Slider& scale = *m.obj("Menu/Garage/SpeedBar").get_component<engine::Slider>();
    EXPECT_EQ(card.widgets[3].min, scale.min_value);
    EXPECT_EQ(card.widgets[3].max, scale.max_value);
    card = notes.focus_card(m.world(), l, index_of(l, "Menu/Garage/Bike0Button"));
    ASSERT_FALSE(card.widgets.empty());
    EXPECT_EQ(card.widgets[1].text, "Owned");
    // The bike on show, or a control that is no bike: no card.
    EXPECT_TRUE(notes.focus_card(m.world(), l, index_of(l, "Menu/Garage/Bike1Button")).widgets.empty());
    EXPECT_TRUE(notes.focus_card(m.world(), l, index_of(l, "Menu/Garage/BackButton")).widgets.empty());
}

// The race scenes place their tracks from templates: the names come from the built scene.
TEST(TrackNames, AreReadFromTheRaceScenes) {
    auto store = store::PreferenceStore::in_memory();
    engine::World shipped(*store, engine::WorldOptions{60, 1, {}});
    frontend::TrackNames names;
    EXPECT_EQ(names.of(shipped, "GamePlay"), "City Circuit");
    EXPECT_EQ(names.of(shipped, "Track02"), "Desert Circuit");
    EXPECT_EQ(names.of(shipped, "Track03"), "Mountain Circuit");
    EXPECT_EQ(names.of(shipped, "NoSuchScene"), "NoSuchScene");
}

}  // namespace
