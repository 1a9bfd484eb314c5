/*
 * Checks the texts MenuNotes writes over a finished layout in the garage and rider screens, and
 * the question it raises before the name panel is left. The stored bike, rider and lock values
 * decide which items read as owned or in use.
 */
#include "app/frontend/menu_notes.h"

#include <gtest/gtest.h>

#include <string>

#include "menu/menu_world.h"

namespace {

using menu_test::MenuWorld;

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
    // Makes rider 2 owned while rider 1 stays for sale, so the rider screen shows both "Owned" and
    // a price.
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
    // A layout is a snapshot: it has to be built again after every press, or the checks would read
    // the previous screen.
    frontend::Layout l = layout();
    EXPECT_EQ(shown(l, "Menu/Garage/Price"), "Owned");  // the starting bike, not an empty price
    EXPECT_EQ(shown(l, "Menu/Garage/Showcase/BikeModel0"), "<=o==o=>  Rookie 125  - in use");
    m.press("Menu/Garage/Bike1Button");
    l = layout();
    EXPECT_EQ(shown(l, "Menu/Garage/Price"), "900");
    EXPECT_EQ(shown(l, "Menu/Garage/Showcase/BikeModel1"), "<=o===o=>  Street 250");

    m.press("Menu/Garage/BackButton");
    m.press("Menu/Home/RidersButton");
    m.world().frame();  // the rider screen starts
    l = layout();
    EXPECT_EQ(shown(l, "Menu/Riders/Rider1Dim"), "800");
    EXPECT_EQ(shown(l, "Menu/Riders/Rider2Dim"), "Owned");
    EXPECT_EQ(shown(l, "Menu/Riders/RiderModels/RiderModel0"), "(o)-< Rex  - in use");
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
