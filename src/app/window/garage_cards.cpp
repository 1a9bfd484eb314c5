/*
 * Reads the garage's bikes into a plain roster and draws one bike's card from it. read_roster
 * copies prices, ownership and ratings out of the garage component, with each rating already
 * scaled to 0 to 1. card_bike ties a widget to a roster index, and draw_card paints from those
 * facts alone, without touching the world. The index is the link throughout: it picks the facts,
 * the bike's look and the match with the bike in use.
 */
#include "app/window/garage_cards.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/frontend/bike_card.h"
#include "app/window/bike_art.h"
#include "app/window/menu_style.h"
#include "app/window/palette.h"
#include "menu/garage_manager.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

namespace window {
namespace {

// Without a slider the scale is taken as 0 to 100, so 45 gives 0.45. On a slider from 20 to 60, a
// value of 30 gives 0.25; values off the scale stop at 0 or 1, and a scale with no length gives 0
// instead of dividing by zero.
float on_scale(int32_t value, const engine::Ref<engine::Slider>& scale) {
    const engine::Slider* s = scale.get();
    const float lo = s ? s->min_value : 0, hi = s ? s->max_value : 100;
    return hi > lo ? std::clamp((static_cast<float>(value) - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

Roster read_roster(engine::World& world) {
    Roster roster;
    const menu::GarageManager* g = world.find_component<menu::GarageManager>();
    if (!g) return roster;
    const int32_t in_use = progress::keys::CurrentBike.read(world.store());
    // Bikes beyond the roster's eight slots are left out: ten in the garage give a count of 8.
    roster.count = static_cast<int>(std::min(g->bike_attributes.size(), roster.bikes.size()));
    for (int i = 0; i < roster.count; ++i) {
        const menu::BikeAttributes& b = g->bike_attributes[static_cast<size_t>(i)];
        RosterFacts& f = roster.bikes[static_cast<size_t>(i)];
        f.price = b.bike_price;
        f.owned = b.locked_status != 0;
        f.in_use = i == in_use;
        f.on_show = i == g->current_bike;
        // This order must match kNames in draw_card, which pairs names and ratings by index.
        f.ratings = {on_scale(b.speed_value, g->speed_bar), on_scale(b.braking_value, g->braking_bar),
                     on_scale(b.handling_value, g->handling_bar), on_scale(b.torque_value, g->torque_bar)};
    }
    return roster;
}

int card_bike(const frontend::Widget& w, const Roster& roster) {
    const int bike = frontend::roster_bike(w);
    // A negative index passes through, and with an empty roster every widget gives -1.
    return bike < roster.count ? bike : -1;
}

void draw_card(Canvas& canvas, const Rect& button, const Rect& below, int bike, const RosterFacts& facts,
               int text_size, int least_text) {
    const int pad = std::max(3, text_size / 3);
    // The card runs from the button's top to the bottom of `below`: a button at y 100 over rows at
    // 120 that are 40 high gives 60.
    const Rect card{button.x, button.y, button.w, below.y + below.h - button.y};
    rounded(canvas, card, std::max(4, text_size / 2), facts.on_show ? palette::kPanelEdge : palette::kCard);
    // Filling again 2 pixels further in leaves the edge colour showing as a frame round the bike
    // on show.
    if (facts.on_show) rounded(canvas, {card.x + 2, card.y + 2, card.w - 4, card.h - 4}, std::max(3, text_size / 2 - 1), palette::kCard);
    const Rect inside{below.x + pad, below.y + pad / 2, below.w - 2 * pad, below.h - pad};
    if (inside.w <= 0 || inside.h <= 0) return;
    // The bike on the left, what it costs and how it rides on the right.
    const int art_w = inside.w * 9 / 20;
    draw_bike_from_side(canvas, {inside.x, inside.y, art_w, inside.h}, bike_look(bike), nullptr);
    const int x = inside.x + art_w + pad, w = inside.x + inside.w - x;
    char price[32];
    std::snprintf(price, sizeof price, "%d coins", facts.price);
    const char* status = facts.in_use ? "In use" : facts.owned ? "Owned" : price;
    const Colour colour = facts.owned ? palette::kSliderFill : palette::kFocus;
    // The status may shrink to two thirds of the text size, but not under the caller's least: 18
    // gives 12 when the least is 8.
    const int least = std::max(least_text, text_size * 2 / 3);
    // A narrow card says the price as a bare number rather than cut it short.
    if (!facts.owned && canvas.text().width(status, least, Face::Bold) > w) *std::strchr(price, ' ') = '\0';
    const int size = fitting_size(canvas, status, text_size, w, least, Face::Bold);
    canvas.print(status, x, inside.y, size, colour, Align::Left, Face::Bold, w);
    static constexpr const char* kNames[] = {"Spd", "Brk", "Hnd", "Trq"};
    // The bars start under the status at the size it really got, so a shrunken status leaves them
    // more height.
    const int top = inside.y + canvas.text().line_height(size, Face::Bold);
    const int row = std::max(4, (inside.y + inside.h - top) / 4);
    const int caption = std::clamp(row * 4 / 5, 8, text_size * 3 / 4);
    // Names too small to read are left out: the bars keep their order, and the bike on show names them.
    const bool named = caption >= least_text;
    // One name's width serves for all four, so the bars line up at the left.
    const int name_w = named ? canvas.text().width("Hnd", caption) + pad : 0;
    for (int k = 0; k < 4; ++k) {
        const int y = top + k * row;
        if (named) canvas.print(kNames[k], x, y + (row - canvas.text().line_height(caption)) / 2, caption, palette::kDimText);
        // The bar fills the middle third of its row: a row of 12 starts it 4 down and makes it 4
        // thick.
        const Rect bar{x + name_w, y + row / 3, std::max(4, w - name_w), std::max(2, row / 3)};
        canvas.fill(bar, palette::kSliderTrack);
        canvas.fill({bar.x, bar.y, static_cast<int>(static_cast<float>(bar.w) * facts.ratings[static_cast<size_t>(k)]), bar.h},
                    palette::kSliderFill);
    }
}

}  // namespace window
