#pragma once
// The garage's roster as cards: each bike's button heads a card with the bike
// drawn in its colours, its price or "Owned" (or "In use"), and its four
// values as bars on the garage's own scales. The card takes the button's
// columns and the scene's two rows under it (where the terminal writes
// "[locked]" and "^ showing ^").

#include <array>
#include <cstdint>

#include "app/frontend/widget_layout.h"
#include "app/window/canvas.h"

namespace engine { class World; }

namespace window {

inline constexpr int kCardRows = 2;  // the scene's rows under a roster button that its card takes

struct RosterFacts {
    int32_t price = 0;
    bool owned = false, in_use = false, on_show = false;
    std::array<float, 4> ratings{};  // speed, braking, handling, torque: 0 to 1 on the garage's scales
};

struct Roster {
    std::array<RosterFacts, 8> bikes{};
    int count = 0;
};

// The roster as the loaded scene's garage has it; none outside the garage.
Roster read_roster(engine::World& world);

// The roster bike a card's button shows, or -1 for any other widget.
int card_bike(const frontend::Widget& w, const Roster& roster);

// The card under a roster button whose place is `button`: `below` the pixels of
// the rows it takes under the button.
// No text on it is smaller than `least`: what would be goes unsaid (the bars' names).
void draw_card(Canvas& canvas, const Rect& button, const Rect& below, int bike, const RosterFacts& facts,
               int text_size, int least = 8);

}  // namespace window
