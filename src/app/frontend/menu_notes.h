#pragma once
// What the menu screens leave unsaid, written onto the laid-out widgets for
// any front end: which bike is in use, "Owned" where a price would stand, each
// rider's price, "Owned" or "Rides now", why the riders' Next is greyed (the
// rider is not owned yet), why the ladder's Race! is greyed (the level is not
// open yet), the centred career level's track,
// reward and best lap, a card for the garage bike that has the focus, and
// beside each upgrade's price and a bike's not owned the lap time it buys on
// the next level's track. The career ladder opens on the next level to play,
// the garage on the bike in use, the riders on the one raced as.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/frontend/career_ladder.h"
#include "app/frontend/widget_layout.h"
#include "menu/upgrade_advisor.h"
#include "platform/engine/ref.h"

namespace menu { class GarageManager; }
namespace menu { class CharacterManager; }
namespace menu { class CareerManager; }
namespace menu { class PlayerProfileHandler; }
namespace ads { class StoreManager; }
namespace race { class RaceStartup; }
namespace engine { class World; class Button; }
namespace kits { class CircularScrollList; }

namespace frontend {

class MenuNotes {
public:
    // Finds the menu's garage and rider screen; call when a scene has loaded.
    void find(engine::World& world);
    void apply(engine::World& world, Layout& layout);
    // Widgets to draw over the screen for what has the focus (an index into
    // layout's widgets): the garage's card of a bike not yet on show.
    Layout focus_card(engine::World& world, const Layout& layout, int focus) const;
    // What to do, as the player would, the first time this is asked after a
    // screen came up: drag the career ladder's list to the next level to play,
    // drag the riders' list to the rider raced as, or press the roster button
    // of the bike in use in the garage. None when
    // the screen shows that already.
    struct Opening {
        kits::CircularScrollList* list = nullptr;  // drag this list...
        int32_t entry = 0;                         // ...to this entry
        engine::Button* button = nullptr;          // or press this
    };
    std::optional<Opening> take_opening(engine::World& world, const Layout& layout);
    // The text a field opens on when the player starts typing into it while
    // it is empty: the name field, the player's name once they have one (so
    // an edit starts from it); empty for any other field.
    std::string opening_text(engine::World& world, const engine::Component* field) const;
    // The question to ask before the screen's way back, when taking it loses
    // something; empty when it loses nothing.
    std::string ask_before_back(engine::World& world) const;

private:
    engine::Ref<menu::GarageManager> garage_;
    engine::Ref<menu::CharacterManager> riders_;
    engine::Ref<menu::PlayerProfileHandler> profile_;
    engine::Ref<menu::CareerManager> career_;
    engine::Ref<ads::StoreManager> store_;
    engine::Ref<race::RaceStartup> race_;
    engine::Ref<engine::GameObject> level_details_;  // the career screen's room for the centred level's facts
    engine::Ref<engine::GameObject> bike_card_;      // the garage's room for the focused bike's card
    engine::Ref<engine::GameObject> select_reason_;  // the riders' room for why Next is greyed
    engine::Ref<engine::GameObject> race_reason_;    // the career screen's room for why Race! is greyed
    TrackNames tracks_;
    menu::UpgradeAdvisor advisor_;  // what each upgrade and bike buys, kept between frames
    std::vector<menu::UpgradeAdvice> advice_;  // as the garage on show last said it, for the focused bike's card
    bool ladder_up_ = false, garage_up_ = false, riders_up_ = false;
};

}  // namespace frontend
