#pragma once
// The riders' row as cards: each rider's name and word ("800", "Owned",
// "Rides now") on a card with the rider standing at its side in their
// colours, the one on show edged. A card takes the rows of the rider's name,
// word and lock, in the word's columns.

#include <array>

#include "app/window/canvas.h"
#include "app/window/grid.h"
#include "platform/engine/widgets.h"

namespace engine { class World; }

namespace window {

struct RiderCard {
    engine::LayoutRect cells;  // on the scene's grid
    bool on_show = false;
};

struct RiderCards {
    std::array<RiderCard, 8> cards{};
    int count = 0;
};

// The cards of the loaded scene's riders screen while it is up; none elsewhere.
RiderCards read_rider_cards(engine::World& world);

void draw_rider_cards(Canvas& canvas, const Grid& grid, const RiderCards& cards);

}  // namespace window
