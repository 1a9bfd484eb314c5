/*
 * Builds a card about the bike whose roster button has the focus, for display inside a given room.
 * The focused widget is first turned into a bike index through its button's click binding, and the
 * bike's figures are then read from the garage, the coins and the bike in use from the world's
 * store. If there is no such bike, or the room is too small, the layout comes back empty, which
 * callers can take as no card. Otherwise the frame comes first and the lines and bars follow from
 * top to bottom.
 */
#include "app/frontend/bike_card.h"

#include <string>

#include "menu/garage_manager.h"
#include "platform/engine/bindings.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

namespace frontend {
namespace {

Widget label(engine::LayoutRect r, std::string text) {
    Widget w;
    w.kind = WidgetKind::Label;
    w.rect = r;
    w.text = std::move(text);
    return w;
}

// What the bike buys a lap on the next level's track, when it is not owned.
std::string lap_advice(const menu::BikeAttributes& b, std::span<const menu::UpgradeAdvice> advice) {
    // Despite its name, a locked_status other than 0 means the bike is owned, as the text on the
    // card also has it. Advice is matched to a bike by name.
    if (b.locked_status != 0) return {};
    for (const menu::UpgradeAdvice& a : advice)
        if (a.item == b.bike_name) return menu::UpgradeAdvisor::text(a);
    return {};
}

}  // namespace

// Gives the bike index bound to a roster button, or -1 for any other widget. The operation's name
// must match letter for letter, odd spelling included.
int roster_bike(const Widget& w) {
    if (w.kind != WidgetKind::Button || !w.component) return -1;
    for (const auto& b : static_cast<const engine::Button*>(w.component)->on_click)
        if (b.op && b.op->name == "ChangeCurrntBike") return b.arg.i;
    return -1;
}

Layout bike_card(engine::World& world, const menu::GarageManager& g, const Layout& layout, int focus, const engine::GameObject& room,
                 std::span<const menu::UpgradeAdvice> advice) {
    Layout card;
    if (focus < 0 || focus >= static_cast<int>(layout.widgets.size())) return card;
    int bike = roster_bike(layout.widgets[static_cast<size_t>(focus)]);
    // The index comes from scene data, so it is checked against the garage's list. The bike
    // already on show gets no card.
    if (bike < 0 || bike >= static_cast<int>(g.bike_attributes.size()) || bike == g.current_bike) return card;
    engine::LayoutRect r = placed_rect(room);
    // Seven rows hold the frame's top and bottom, the line on ownership or price, and the four
    // bars. The advice takes an eighth, which is why it is left out in a room of seven.
    if (r.w < 24 || r.h < 7) return card;
    const menu::BikeAttributes& b = g.bike_attributes[static_cast<size_t>(bike)];

    // Its lap advice on a line of its own, where the room has one more row.
    const std::string gain = r.h >= 8 ? lap_advice(b, advice) : std::string();
    Widget frame;
    frame.kind = WidgetKind::Panel;
    frame.rect = {r.x, r.y, r.w, gain.empty() ? 7 : 8};
    frame.text = b.bike_name + " - Enter shows it";
    card.widgets.push_back(frame);
    bool in_use = progress::keys::CurrentBike.read(world.store()) == bike;
    int32_t coins = progress::keys::TotalCoins.read(world.store());
    std::string about = b.locked_status != 0 ? std::string("Owned") + (in_use ? ", in use" : "")
                                            : "Price: " + std::to_string(b.bike_price) + " coins";
    // With a price of 500 and 320 coins this adds ", you need 180 more".
    if (b.locked_status == 0 && b.bike_price > coins) about += ", you need " + std::to_string(b.bike_price - coins) + " more";
    card.widgets.push_back(label({r.x + 2, r.y + 1, r.w - 4, 1}, about));
    if (!gain.empty()) card.widgets.push_back(label({r.x + 2, r.y + 2, r.w - 4, 1}, gain));
    struct Stat {
        const char* name;
        int32_t value;
        const engine::Ref<engine::Slider>& scale;
    } stats[] = {{"Speed", b.speed_value, g.speed_bar},
                 {"Braking", b.braking_value, g.braking_bar},
                 {"Handling", b.handling_value, g.handling_bar},
                 {"Torque", b.torque_value, g.torque_bar}};
    // The bars start right under the last line of text: the third row of the card, or the fourth
    // when there is advice.
    int row = r.y + (gain.empty() ? 2 : 3);
    for (const Stat& s : stats) {
        card.widgets.push_back(label({r.x + 2, row, 9, 1}, s.name));
        Widget bar;
        bar.kind = WidgetKind::Slider;
        // The bar starts 12 columns in and leaves 2 free on the right. In the narrowest room, 24
        // wide, it gets 10 columns; from 38 on it stays at 24.
        bar.rect = {r.x + 12, row, std::min(24, r.w - 14), 1};
        bar.value = static_cast<float>(s.value);
        // On the garage's own scales, so the card and the bike on show compare.
        if (const engine::Slider* scale = s.scale.get()) {
            bar.min = scale->min_value;
            bar.max = scale->max_value;
        }
        card.widgets.push_back(bar);
        ++row;
    }
    return card;
}

}  // namespace frontend
