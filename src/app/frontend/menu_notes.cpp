#include "app/frontend/menu_notes.h"

#include <algorithm>
#include <span>

#include "app/frontend/bike_card.h"
#include "app/frontend/focus.h"
#include "menu/career_manager.h"
#include "menu/character_manager.h"
#include "menu/garage_manager.h"
#include "menu/player_profile_handler.h"
#include "platform/engine/world.h"
#include "ads/store_manager.h"
#include "progress/keys.h"
#include "race/race_startup.h"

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

// A bare number on a price label says what it counts, where the label has room.
void say_coins(Layout& layout, const engine::Label* price) {
    static constexpr std::string_view unit = " coins";
    Widget* w = widget_of(layout, price);
    if (!w || w->text.empty() || w->text.size() + unit.size() > static_cast<size_t>(w->rect.w)) return;
    if (std::all_of(w->text.begin(), w->text.end(), [](char c) { return c >= '0' && c <= '9'; })) w->text += unit;
}

// "−0.4 s a lap on Mountain Circuit" after each upgrade's price, and after the
// price of a bike on show that is not owned.
void note_advice(std::span<const menu::UpgradeAdvice> advice, menu::GarageManager& g, Layout& layout) {
    const engine::Label* upgrade_prices[menu::kUpgradeKinds] = {g.speed_price_text.get(), g.braking_price_text.get(),
                                                          g.handling_price_text.get(), g.torque_price_text.get()};
    const menu::BikeAttributes& shown = g.bike_attributes[static_cast<size_t>(g.current_bike)];
    for (const menu::UpgradeAdvice& a : advice) {
        const engine::Label* price = a.item == shown.bike_name ? g.price_text.get() : nullptr;
        for (int kind = 0; kind < menu::kUpgradeKinds; ++kind)
            if (a.item == menu::upgrade_name(kind)) price = upgrade_prices[kind];
        add_text(layout, price, "  " + menu::UpgradeAdvisor::text(a));
    }
}

void note_garage(engine::World& world, menu::GarageManager& g, Layout& layout) {
    int shown = g.current_bike;
    if (shown < 0 || shown >= static_cast<int>(g.bike_attributes.size())) return;
    const menu::BikeAttributes& bike = g.bike_attributes[static_cast<size_t>(shown)];
    for (const engine::Label* price : {g.price_text.get(), g.speed_price_text.get(), g.braking_price_text.get(),
                                       g.handling_price_text.get(), g.torque_price_text.get()})
        say_coins(layout, price);
    if (bike.locked_status != 0) set_text(layout, g.price_text.get(), "Owned");
    if (keys::CurrentBike.read(world.store()) == shown) add_text(layout, bike.bike_model.get(), "  - in use");
    // A greyed upgrade is one at its cap: its price says so.
    const std::pair<const engine::Button*, const engine::Label*> upgrades[] = {
        {g.speed_upgrade_button.get(), g.speed_price_text.get()},
        {g.braking_upgrade_button.get(), g.braking_price_text.get()},
        {g.handling_upgrade_button.get(), g.handling_price_text.get()},
        {g.torque_upgrade_button.get(), g.torque_price_text.get()},
    };
    for (const auto& [button, price] : upgrades)
        if (button && !button->interactable) set_text(layout, price, "MAX");
}

// Each rider's one word: the price, "Owned", or "Rides now" for the one raced as.
std::string rider_word(const menu::CharacterSpecifications& rider, bool rides) {
    if (rides) return "Rides now";
    return rider.lock_status != 0 ? "Owned" : std::to_string(rider.price);
}

// Why the riders' Next is greyed: the rider on show is not owned yet.
std::string select_reason(int32_t price, int32_t coins) {
    std::string why = "Buy this rider first";
    if (coins < price) why += ": " + std::to_string(price - coins) + " more coins";
    return why;
}

// The rider on show has no overlay up: its word stands in the overlay's place
// all the same, so every rider's price or "Owned" stays where it was as the
// selection moves, and its "[locked]" goes (the price says it).
void show_word_in_place(Layout& layout, const menu::CharacterSpecifications& rider, const std::string& word) {
    const engine::GameObject* overlay = rider.disabled_image.get();
    if (!overlay || widget_of(layout, overlay)) return;
    const engine::GameObject* screen = overlay->parent();
    if (!screen || !screen->active_in_hierarchy() || placed_rect(*overlay).empty()) return;
    if (Widget* lock = widget_of(layout, rider.lock_image.get())) lock->text.clear();
    Widget w;
    w.kind = WidgetKind::Label;
    w.object = rider.disabled_image.get();
    w.rect = placed_rect(*overlay);
    w.text = word;
    layout.widgets.push_back(std::move(w));
}

void note_riders(engine::World& world, menu::CharacterManager& c, Layout& layout, const engine::GameObject* reason) {
    int in_use = keys::CurrentCharacter.read(world.store());
    for (int i = 0; i < static_cast<int>(c.character_specification.size()); ++i) {
        const menu::CharacterSpecifications& rider = c.character_specification[static_cast<size_t>(i)];
        // The overlay of a rider not on show carries its word on the riders' row.
        set_text(layout, rider.disabled_image.get(), rider_word(rider, i == in_use));
        if (i != c.current_character) continue;
        show_word_in_place(layout, rider, rider_word(rider, i == in_use));
        say_coins(layout, c.price_text.get());
        if (rider.lock_status != 0 || i == in_use) set_text(layout, c.price_text.get(), rider_word(rider, i == in_use));
        const engine::Button* next = c.select_button.get();
        if (next && !next->interactable && rider.lock_status == 0)
            set_text(layout, reason, select_reason(rider.price, keys::TotalCoins.read(world.store())));
    }
}

// An ad's button greyed while its ad is out says so, and when it comes back:
// the store's soon, a race's double reward not again.
void note_ad_buttons(ads::StoreManager* store, race::RaceStartup* race, Layout& layout) {
    const engine::Button* free_coins = store ? store->double_reward_button.get() : nullptr;
    if (free_coins && !free_coins->interactable) add_text(layout, free_coins, " - back in a moment");
    const engine::GameObject* doubler = race ? race->double_reward_button.get() : nullptr;
    const engine::Button* twice = doubler ? doubler->get_component<engine::Button>() : nullptr;
    if (twice && !twice->interactable) add_text(layout, twice, " - one ad a race");
}

// The object of that name beside a widget the screen's code knows, or null.
template <class T>
engine::GameObject* beside(const engine::Ref<T>& known, std::string_view name) {
    const T* c = known.get();
    engine::GameObject* screen = c ? c->game_object().parent() : nullptr;
    return screen ? screen->find_child(name) : nullptr;
}

// True the first time it is asked after `up` became true.
bool came_up(bool up, bool& was_up) {
    bool came = up && !was_up;
    was_up = up;
    return came;
}

}  // namespace

void MenuNotes::find(engine::World& world) {
    garage_ = world.find_component<menu::GarageManager>();
    riders_ = world.find_component<menu::CharacterManager>();
    profile_ = world.find_component<menu::PlayerProfileHandler>();
    career_ = world.find_component<menu::CareerManager>();
    store_ = world.find_component<ads::StoreManager>();
    race_ = world.find_component<race::RaceStartup>();
    level_details_ = career_ ? beside(career_->scroller, "LevelDetails") : nullptr;
    bike_card_ = garage_ ? beside(garage_->select_bike_button, "BikeCard") : nullptr;
    select_reason_ = riders_ ? beside(riders_->select_button, "SelectReason") : nullptr;
    race_reason_ = career_ ? beside(career_->select_button, "SelectReason") : nullptr;
    ladder_up_ = garage_up_ = riders_up_ = false;
}

std::string MenuNotes::opening_text(engine::World& world, const engine::Component* field) const {
    const menu::PlayerProfileHandler* p = profile_.get();
    if (!p || p->first_log_in || !field || field != p->name_input.get()) return {};
    if (!keys::PlayerName.is_stored(world.store())) return {};
    return keys::PlayerName.read(world.store());
}

std::string MenuNotes::ask_before_back(engine::World&) const {
    // At the first start the welcome gift is offered only with the first name.
    menu::PlayerProfileHandler* p = profile_.get();
    engine::GameObject* panel = p ? p->profile_panel.get() : nullptr;
    if (p && p->first_log_in && panel && panel->active_in_hierarchy())
        return "Go on without a name? The welcome gift comes with your first name.";
    return {};
}

namespace {

// Each level card's overlay says whether the level is won, the next to race or not open yet.
void note_ladder(const menu::CareerManager& career, Layout& layout) {
    for (size_t i = 0; i < career.disabled_images.size(); ++i) {
        const auto level = static_cast<int64_t>(i);
        if (level >= career.in_progress_level + 1) break;
        set_text(layout, career.disabled_images[i].get(), std::string(level < career.in_progress_level ? kCardWon : kCardNext));
    }
}

}  // namespace

void MenuNotes::apply(engine::World& world, Layout& layout) {
    if (menu::GarageManager* g = garage_.get()) {
        note_garage(world, *g, layout);
        // Worked out only once the garage is up: the first time rides the laps.
        const engine::Button* select = g->select_bike_button.get();
        bool up = select && select->game_object().active_in_hierarchy();
        advice_.clear();
        if (up && g->current_bike >= 0 && g->current_bike < static_cast<int>(g->bike_attributes.size())) {
            advice_ = advisor_.advise(world, *g);
            note_advice(advice_, *g, layout);
        }
    }
    if (menu::CharacterManager* c = riders_.get()) note_riders(world, *c, layout, select_reason_.get());
    note_ad_buttons(store_.get(), race_.get(), layout);
    menu::CareerManager* career = career_.get();
    kits::CircularScrollList* list = career ? career->scroller.get() : nullptr;
    if (career) note_ladder(*career, layout);
    if (list && level_details_.get())
        if (auto level = list->centred_content()) set_text(layout, level_details_.get(), level_line(level_facts(world, tracks_, *level)));
    // A level not open yet: the one before it opens it (the ladder numbers its levels from 1).
    if (career && career->current_level > career->in_progress_level)
        set_text(layout, race_reason_.get(), "Locked: win level " + std::to_string(career->current_level) + " to open it");
}

Layout MenuNotes::focus_card(engine::World& world, const Layout& layout, int focus) const {
    const menu::GarageManager* g = garage_.get();
    const engine::GameObject* room = bike_card_.get();
    // For browsing the roster: not while a pop-up is up.
    if (!g || !room || !room->active_in_hierarchy() || top_panel(layout) >= 0) return {};
    return bike_card(world, *g, layout, focus, *room, advice_);
}

std::optional<MenuNotes::Opening> MenuNotes::take_opening(engine::World& world, const Layout& layout) {
    menu::CareerManager* career = career_.get();
    kits::CircularScrollList* list = career ? career->scroller.get() : nullptr;
    bool ladder = list && list->game_object().active_in_hierarchy() && list->entry_count() > 0;
    if (came_up(ladder, ladder_up_)) {
        int32_t next = std::clamp(career->in_progress_level, 0, list->entry_count() - 1);
        if (list->centred_content() != next) return Opening{list, next, nullptr};
    }
    // The riders open on the one raced as: the list, the model and the word agree.
    menu::CharacterManager* riders = riders_.get();
    kits::CircularScrollList* line_up = riders ? riders->scroller.get() : nullptr;
    bool riders_screen = line_up && line_up->game_object().active_in_hierarchy() && line_up->entry_count() > 0;
    if (came_up(riders_screen, riders_up_)) {
        int32_t in_use = std::clamp(keys::CurrentCharacter.read(world.store()), 0, line_up->entry_count() - 1);
        if (line_up->centred_content() != in_use || riders->current_character != in_use) return Opening{line_up, in_use, nullptr};
    }
    menu::GarageManager* g = garage_.get();
    engine::Button* select = g ? g->select_bike_button.get() : nullptr;
    if (came_up(select && select->game_object().active_in_hierarchy(), garage_up_)) {
        int32_t in_use = keys::CurrentBike.read(world.store());
        if (g->current_bike == in_use) return std::nullopt;
        for (const Widget& w : layout.widgets)
            if (roster_bike(w) == in_use) return Opening{nullptr, 0, static_cast<engine::Button*>(w.component)};
    }
    return std::nullopt;
}

}  // namespace frontend
