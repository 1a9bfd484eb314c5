/*
 * Works in two steps: the first reads from the world which grid cells each rider's card takes and
 * which one is on show, the second turns those cells into pixels and paints them. The cards carry
 * only cells and a flag, so drawing needs no access to the world.
 */
#include "app/window/rider_cards.h"

#include <algorithm>

#include "app/frontend/widget_layout.h"
#include "app/window/bike_art.h"
#include "app/window/menu_style.h"
#include "app/window/palette.h"
#include "menu/character_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace window {

RiderCards read_rider_cards(engine::World& world) {
    RiderCards out;
    const menu::CharacterManager* riders = world.find_component<menu::CharacterManager>();
    if (!riders || !riders->game_object().active_in_hierarchy()) return out;
    for (const menu::CharacterSpecifications& rider : riders->character_specification) {
        if (out.count == static_cast<int>(out.cards.size())) break;
        const engine::GameObject* word = rider.disabled_image.get();
        const engine::LayoutRect at = word ? frontend::placed_rect(*word) : engine::LayoutRect{};
        // The card starts a row above the word, so a word on row 0 has no room for one.
        if (at.empty() || at.y < 1) continue;
        RiderCard& card = out.cards[static_cast<size_t>(out.count)];
        // A word on row 5 gives a card over rows 4 to 6.
        card.cells = {at.x, at.y - 1, at.w, 3};
        card.on_show = out.count == riders->current_character;
        ++out.count;
    }
    return out;
}

void draw_rider_cards(Canvas& canvas, const Grid& grid, const RiderCards& cards) {
    const int radius = std::max(4, grid.text_size() / 2);
    for (int i = 0; i < cards.count; ++i) {
        const RiderCard& card = cards.cards[static_cast<size_t>(i)];
        const Rect r = grid.to_pixels(card.cells);
        const Rect back{r.x - radius, r.y, r.w, r.h};
        if (card.on_show) {
            // The edge is a full card in the edge colour, with a smaller one painted 2 pixels
            // inside it.
            rounded(canvas, back, radius, palette::kPanelEdge);
            rounded(canvas, {back.x + 2, back.y + 2, back.w - 4, back.h - 4}, radius - 1, palette::kCard);
        } else {
            rounded(canvas, back, radius, palette::kCard);
        }
        // The rider at the card's right, clear of the name and the word on its left.
        const int side = r.h - 4;
        // The figure's box is half as wide as tall: a 60-pixel card gives 28 by 56.
        draw_rider_standing(canvas, {back.x + back.w - side / 2 - radius, r.y + 2, side / 2, side}, rider_look(i));
    }
}

}  // namespace window
