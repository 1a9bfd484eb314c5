/*
 * Rewrites text on widgets already laid out, matching them by the component or object pointers
 * that the menu's managers hold. find() stores references to those managers; apply() and
 * ask_before_back() read them later and do nothing for one that is absent. Since some notes are
 * appended, apply() needs a fresh layout each time, or "in use" would pile up.
 */
#include "app/frontend/menu_notes.h"

#include "menu/character_manager.h"
#include "menu/garage_manager.h"
#include "menu/player_profile_handler.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

namespace frontend {
namespace {

namespace keys = progress::keys;

// The widget drawn for a component, or for what an object carries.
Widget* widget_of(Layout& layout, const void* component_or_object) {
    // Panels and models can have a null component, so a null target would otherwise match the
    // first of them.
    if (!component_or_object) return nullptr;
    for (Widget& w : layout.widgets)
        if (w.component == component_or_object || w.object == component_or_object) return &w;
    return nullptr;
}

void set_text(Layout& layout, const void* what, const std::string& text) {
    if (Widget* w = widget_of(layout, what)) w->text = text;
}

void add_text(Layout& layout, const void* what, const std::string& text) {
    if (Widget* w = widget_of(layout, what)) w->text += text;
}

void note_garage(engine::World& world, GarageManager& g, Layout& layout) {
    int shown = g.currentBike;
    // An index outside the list, or an empty list, leaves the layout untouched.
    if (shown < 0 || shown >= static_cast<int>(g.bikeAttributes.size())) return;
    const BikeAttributes& bike = g.bikeAttributes[static_cast<size_t>(shown)];
    if (bike.LockedStatus != 0) set_text(layout, g.PriceText.get(), "Owned");
    if (keys::CurrentBike.read(world.store()) == shown) add_text(layout, bike.BikeModel.get(), "  - in use");
}

void note_riders(engine::World& world, CharacterManager& c, Layout& layout) {
    int in_use = keys::CurrentCharacter.read(world.store());
    for (int i = 0; i < static_cast<int>(c._CharacteSpecification.size()); ++i) {
        const CharacterSpecifications& rider = c._CharacteSpecification[static_cast<size_t>(i)];
        // A locked rider priced 500 gets "500"; an owned one in use gets "Owned, in use".
        std::string price = rider.LockStatus != 0 ? "Owned" : std::to_string(rider.Price);
        // The overlay of a rider not on show carries its price on the riders' row.
        set_text(layout, rider.DisabledImage.get(), price + (i == in_use ? ", in use" : ""));
        // PriceText is one widget shared by all riders, so only the rider on show may write it;
        // the others stop here.
        if (i != c.CurrentCharacter) continue;
        if (rider.LockStatus != 0) set_text(layout, c.PriceText.get(), "Owned");
        if (i == in_use) add_text(layout, rider.CharacterModel.get(), "  - in use");
    }
}

}  // namespace

void MenuNotes::find(engine::World& world) {
    garage_ = world.find_component<GarageManager>();
    riders_ = world.find_component<CharacterManager>();
    profile_ = world.find_component<PlayerProfileHandler>();
}

std::string MenuNotes::ask_before_back(engine::World&) const {
    // At the first start the welcome gift is offered only with the first name.
    PlayerProfileHandler* p = profile_.get();
    engine::GameObject* panel = p ? p->ProfilePnl.get() : nullptr;
    // All of these must hold: a profile handler, its first-login flag, and a panel that is active
    // together with its parents.
    if (p && p->FirstLogIn && panel && panel->active_in_hierarchy())
        return "Go on without a name? The welcome gift comes with your first name.";
    return {};
}

void MenuNotes::apply(engine::World& world, Layout& layout) const {
    if (GarageManager* g = garage_.get()) note_garage(world, *g, layout);
    if (CharacterManager* c = riders_.get()) note_riders(world, *c, layout);
}

}  // namespace frontend
