#pragma once
// A bike of the garage's roster while its button has the focus, before the
// player presses it: its name, its price or "Owned", whether it is in use,
// what it buys a lap (for a bike not owned, where there is room), and its four
// values on the garage's own scales. Given as widgets any front end
// draws over the garage, in the room the scene leaves for it.

#include <span>

#include "app/frontend/widget_layout.h"
#include "menu/upgrade_advisor.h"

namespace menu { class GarageManager; }
namespace engine { class World; class GameObject; }

namespace frontend {

// The roster bike a garage button shows when pressed, or -1.
int roster_bike(const Widget& w);

// The card for the focused widget (an index into layout's widgets), when it is
// the button of a roster bike other than the one on show; no widgets otherwise.
// `room` is the scene's place for the card; `advice` what each bike buys a lap.
Layout bike_card(engine::World& world, const menu::GarageManager& garage, const Layout& layout, int focus,
                 const engine::GameObject& room, std::span<const menu::UpgradeAdvice> advice);

}  // namespace frontend
