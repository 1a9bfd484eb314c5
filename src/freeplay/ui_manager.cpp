/*
 * Runs the free-play menu: operations bound by name switch its panels, show bikes and riders, sell
 * and upgrade bikes, and store the choices for the ride. Showing a bike comes first, since it
 * raises that bike's flag in `upgrading`, which buying and upgrading then act on. Lock and upgrade
 * states are kept as tags on scene objects, beside the confirmed levels in bike_level_count.
 * Choices go to the preference store, and most actions also push an event.
 */
#include "freeplay/ui_manager.h"

#include "platform/engine/saturating.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "platform/engine/errors.h"
#include "platform/engine/events.h"
#include "platform/engine/world_api.h"
#include "platform/store/preference_store.h"
#include "progress/keys.h"

namespace freeplay {

namespace {

using Objects = UIManager::Objects;

// An int, so that loops and comparisons with the int bike indices need no casts.
constexpr int kBikeCount = static_cast<int>(UIManager::kShowcaseBikes);
// A bike's confirmed level runs from 0 to 3, while its displays and previews are indexed 0 to 2.
constexpr int kUpgradeLevels = 3;

// The tag on a bike's or rider's image is the record of whether it is locked. The comparison is
// with these exact capitals, not with the "Lock" and "UnLock" shown to the player.
constexpr std::string_view kLock = "LOCK";
constexpr std::string_view kUnlock = "UNLOCK";
// These tag the upgrade displays. Being active in the scene cannot serve as the record, because
// show_bike switches off the displays of bikes that are not shown; the tag survives that.
constexpr std::string_view kActive = "Active";
constexpr std::string_view kInactive = "Inactive";

// Gives the object a slot refers to, so callers change the scene object and not the array.
engine::GameObject& entry(Objects& array, int i) { return engine::at(array, i).deref(); }

// A decimal whole number with an optional sign, blanks around it allowed.
bool parse_decimal(std::string_view text, int32_t& out) {
    // The text is a view, so trimming only moves its two ends and the caller's string stays as it
    // was.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars reads a minus sign but no plus, so the plus is dropped by hand. Without the
    // inner test "+-5" would then pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: "12a" gives no error but stops before the "a", and 3000000000 is a
    // number too large for 32 bits. In the first case `out` already holds 12, so a caller must not
    // use it after false.
    return err == std::errc() && end == text.data() + text.size();
}

// Clears the previews of all bikes but `shown`, at every level, so that an earlier bike's preview
// does not stay beside the new one. The shown bike's own previews are left to preview_upgrade.
void hide_other_previews(UIManager& m, int shown) {
    for (int j = 0; j < kUpgradeLevels; ++j)
        for (int other = 0; other < kBikeCount; ++other) {
            if (other == shown) continue;
            engine::GameObject& preview = entry(m.bike_upgrade_stats[other], j);
            if (preview.active_self()) preview.set_active(false);
        }
}

// An upgrade of bike `i` from level `before` to `after`.
engine::GameEvent upgrade_event(engine::GameEvent e, int i, int32_t before, int32_t after) {
    // Indices count from 0 and the names told count from 1, so index 1 is "Bike2". The event comes
    // in by value and goes back filled, which lets callers wrap a bought or a refused event alike.
    e.bike = "Bike" + std::to_string(i + 1);
    e.before = before;
    e.after = after;
    return e;
}

// A free ride's bike, track, level or control, kept for the ride; `after` is its index.
engine::GameEvent chosen(std::string_view what, int32_t index) {
    engine::GameEvent e = engine::selected(engine::Item::Choice, what);
    e.after = index;
    return e;
}

}  // namespace

// Ties each bound name to its member. The strings are separate from the C++ names and keep their
// own spelling and capitals, so renaming a member leaves its bound name alone, while editing a
// string changes it.
void UIManager::describe(engine::ClassBuilder<UIManager>& b) {
    b.field("ProfileCanvas", &UIManager::profile_canvas);
    b.field("CharacterCanvas", &UIManager::character_canvas);
    b.field("GarageCanvas", &UIManager::garage_canvas);
    b.field("SettingCanvas", &UIManager::setting_canvas);
    b.field("MainMenuCanvas", &UIManager::main_menu_canvas);
    b.field("StoreCanvas", &UIManager::store_canvas);
    b.field("QuitCanvas", &UIManager::quit_canvas);
    b.field("EnvironmentCanvas", &UIManager::environment_canvas);
    b.field("MissioncompleteCanvas", &UIManager::mission_complete_canvas);
    b.field("BikeUpgradeCanvas", &UIManager::bike_upgrade_canvas);
    b.field("CarrerModeCanvas", &UIManager::career_mode_canvas);
    b.field("BrakingCanvas", &UIManager::braking_canvas);
    b.field("TorqueCanvas", &UIManager::torque_canvas);
    b.field("HandlingCanvas", &UIManager::handling_canvas);
    b.field("SpeedCanvas", &UIManager::speed_canvas);
    b.field("Gallarycanvas", &UIManager::gallery_canvas);
    b.field("ControlCanvas", &UIManager::control_canvas);
    b.field("LoadingImage", &UIManager::loading_image);
    b.field("Players", &UIManager::players);
    b.field("Bikes", &UIManager::bikes);
    b.field("BikesStats", &UIManager::bikes_stats);
    // An array bound this way has a name for each element, and the order of the names gives the
    // index: "Bike3UpgradeStatsGarage" is element 2.
    b.elements(&UIManager::bike_upgrade_stats_garage, {"Bike1UpgradeStatsGarage", "Bike2UpgradeStatsGarage", "Bike3UpgradeStatsGarage", "Bike4UpgradeStatsGarage", "Bike5UpgradeStatsGarage"});
    b.elements(&UIManager::bike_upgrade_stats, {"Bike1UpgradeStats", "Bike2UpgradeStats", "Bike3UpgradeStats", "Bike4UpgradeStats", "Bike5UpgradeStats"});
    b.elements(&UIManager::upgrading, {"bike1Upgrade", "bike2Upgrade", "bike3Upgrade", "bike4Upgrade", "bike5Upgrade"});
    b.field("Levels", &UIManager::levels);
    b.field("PlayerInput", &UIManager::player_input);
    b.field("PlayerName", &UIManager::player_name);
    b.field("PurchaseButton", &UIManager::purchase_button);
    b.field("UpgradeButton", &UIManager::upgrade_button);
    b.field("SelectButton", &UIManager::select_button);
    b.field("BikesImages", &UIManager::bikes_images);
    b.field("PlayerImages", &UIManager::player_images);
    b.field("PlayerPurchase", &UIManager::player_purchase);
    b.field("PLayerProfileImages", &UIManager::player_profile_images);
    b.field("playerProfileMain", &UIManager::player_profile_main);
    b.field("playerProfilePanel", &UIManager::player_profile_panel);
    b.field("check", &UIManager::check);
    b.field("Confirm", &UIManager::confirm);
    b.elements(&UIManager::bike_level_count, {"bike1LevelCount", "bike2LevelCount", "bike3LevelCount", "bike4LevelCount", "bike5LevelCount"});
    // The same order of bikes under other names: "p" belongs to the first bike and "p4" to the
    // fifth.
    b.elements(&UIManager::retire_index, {"p", "p1", "p2", "p3", "p4"});
    b.field("UpgradePanelModel", &UIManager::upgrade_panel_model);
    b.field("BikeNameText", &UIManager::bike_name_text);
    b.field("BikeStatusText", &UIManager::bike_status_text);
    b.field("SelectedText", &UIManager::selected_text);
    b.field("CoinText", &UIManager::coin_text);
    b.field("Coins", &UIManager::coins);
    b.field("UpgradeText", &UIManager::upgrade_text);
    b.field("UpgradePrice", &UIManager::upgrade_price);
    b.field("AdditionAfterUpgrade", &UIManager::addition_after_upgrade);
    b.field("bikePurchasePrice", &UIManager::bike_purchase_price);
    b.field("PurchaseButtonBike", &UIManager::purchase_button_bike);
    b.field("Environmentselect", &UIManager::environment_select);
    b.field("LevelSelect", &UIManager::level_select);

// Binds a pair of operations to one panel, the first to show it and the second to hide it. The
// semicolons are inside the macro, so its uses carry none.
#define THROTTLE_PANEL(Show, Hide, Field)                      \
    b.op(Show, &UIManager::enable<&UIManager::Field>);          \
    b.op(Hide, &UIManager::disable<&UIManager::Field>);
    THROTTLE_PANEL("EnableProfile", "DisableProfile", profile_canvas)
    THROTTLE_PANEL("EnableCharactere", "DisableCharacter", character_canvas)
    THROTTLE_PANEL("EnableGarage", "DisableGarage", garage_canvas)
    THROTTLE_PANEL("EnableSetting", "DisableSetting", setting_canvas)
    THROTTLE_PANEL("EnableMainMenu", "DisableMainMenu", main_menu_canvas)
    THROTTLE_PANEL("EnableStore", "DisableStore", store_canvas)
    THROTTLE_PANEL("EnableQuitpanel", "DisableQuitpanel", quit_canvas)
    THROTTLE_PANEL("EnableEnvironmentpanel", "DisableEnvironmentpanel", environment_canvas)
    THROTTLE_PANEL("EnableMissionCompletepanel", "DisableMissionCompletepanel", mission_complete_canvas)
    THROTTLE_PANEL("EnableBikeUpgradepanel", "DisableBikeUpgradepanel", bike_upgrade_canvas)
    THROTTLE_PANEL("EnableCareerModepanel", "DisableCareerModepanel", career_mode_canvas)
    THROTTLE_PANEL("EnableBrakingpanel", "DisableBrakingpanel", braking_canvas)
    THROTTLE_PANEL("EnableTorquepanel", "DisableTorquepanel", torque_canvas)
    THROTTLE_PANEL("EnableHandlingpanel", "DisableHandlingpanel", handling_canvas)
    THROTTLE_PANEL("EnableSpeedpanel", "DisableSpeedpanel", speed_canvas)
    THROTTLE_PANEL("Enablegallary", "Disablegallary", gallery_canvas)
    THROTTLE_PANEL("EnableControlPanel", "DisableControlPanel", control_canvas)
#undef THROTTLE_PANEL

    b.op("ShowBike1", &UIManager::show_bike<0>);
    // Names count from 1 and template arguments from 0, here and in the numbered operations below:
    // "ShowBike2" is show_bike<1>.
    b.op("ShowBike2", &UIManager::show_bike<1>);
    b.op("ShowBike3", &UIManager::show_bike<2>);
    b.op("ShowBike4", &UIManager::show_bike<3>);
    b.op("ShowBike5", &UIManager::show_bike<4>);
    b.op("ShowPlayer1", &UIManager::show_player<0>);
    b.op("ShowPlayer2", &UIManager::show_player<1>);
    b.op("ShowPlayer3", &UIManager::show_player<2>);
    b.op("ShowPlayer4", &UIManager::show_player<3>);
    b.op("ShowPlayer5", &UIManager::show_player<4>);
    b.op("PurchaseBike", &UIManager::purchase_bike);
    b.op("sprite1", &UIManager::choose_sprite<0>);
    b.op("sprite2", &UIManager::choose_sprite<1>);
    b.op("sprite3", &UIManager::choose_sprite<2>);
    b.op("sprite4", &UIManager::choose_sprite<3>);
    b.op("sprite5", &UIManager::choose_sprite<4>);
    b.op("BikeSelection", &UIManager::bike_selection);
    b.op("Environment1", &UIManager::select_environment<0>);
    b.op("Environment2", &UIManager::select_environment<1>);
    b.op("Environment3", &UIManager::select_environment<2>);
    b.op("storeEnvironment", &UIManager::store_environment);
    b.op("Level1", &UIManager::select_level<0>);
    b.op("Level2", &UIManager::select_level<1>);
    b.op("Level3", &UIManager::select_level<2>);
    b.op("Level4", &UIManager::select_level<3>);
    b.op("Level5", &UIManager::select_level<4>);
    b.op("storeLevel", &UIManager::store_level);
    b.op("DeviceControl", &UIManager::device_control);
    b.op("Buttoncontrol", &UIManager::button_control);
    b.op("PlayerNameManager", &UIManager::player_name_manager);
    b.op("PlayAudio", &UIManager::play_audio);
    b.op("LoadGameScene", &UIManager::load_game_scene);
    b.op("LoadMenuScene", &UIManager::load_menu_scene);
    b.op("QuitApplication", &UIManager::quit_application);
    b.op("UpgradeBike", &UIManager::upgrade_bike);
    b.op("ConfirmUpgradeBike", &UIManager::confirm_upgrade_bike);
}

// Starts with nothing for sale and no bike flagged, whatever the bound `upgrading` values were.
// purchase_bike therefore does nothing until the second bike has been shown.
void UIManager::on_start() {
    purchase_button->set_active(false);
    player_purchase->set_active(false);
    upgrading.fill(false);
    // The starting count is taken from the label's own text, not from the store.
    const std::string& shown = coin_text->text;
    // A failed parse may have left part of a number in `coins`, so it is set back to 0 explicitly.
    if (!parse_decimal(shown, coins)) {
        coins = 0;
        log().warning("UIManager: coin text \"" + shown + "\" is not a whole number; counting 0 coins");
    }
    upgrade_text->text = std::to_string(upgrade_price);
}

// ---- showcases ---------------------------------------------------------------------

void UIManager::show_bike(int i) {
    // Leaves exactly one model active. bike_selection later finds the player's choice by looking
    // at which model that is.
    for (int b = 0; b < kBikeCount; ++b) entry(bikes, b).set_active(b == i);
    bike_name_text->text = "Bike" + std::to_string(i + 1);
    // Only the LOCK tag reads as locked; an image with another tag is shown as "UnLock".
    bike_status_text->text = entry(bikes_images, i).compare_tag(kLock) ? "Lock" : "UnLock";
    // The shown bike's own base stats are left for the end, when it is known whether an upgrade
    // display takes their place.
    for (int b = 0; b < kBikeCount; ++b)
        if (b != i) entry(bikes_stats, b).set_active(false);
    check_for_lock(i, bikes_images);
    // Raises this bike's flag and lowers the others, so a later purchase, preview or confirmation
    // applies to the bike on show.
    for (int b = 0; b < kBikeCount; ++b) upgrading[b] = b == i;

    Objects& own = bike_upgrade_stats_garage[i];
    bool upgraded = false;
    // One pass over the levels does two jobs: it hides the other bikes' displays and brings back
    // this bike's display that is tagged Active. After two confirmed levels the tags are Inactive,
    // Active and the scene's own third one, so the second display returns.
    for (int j = 0; j < kUpgradeLevels; ++j) {
        for (int b = 0; b < kBikeCount; ++b) {
            if (b == i) continue;
            engine::GameObject& other = entry(bike_upgrade_stats_garage[b], j);
            if (other.active_self()) other.set_active(false);
        }
        if (entry(own, j).compare_tag(kActive)) {
            entry(own, j).set_active(true);
            upgraded = true;
        }
    }
    // Base stats only while the bike has no confirmed level.
    if (!upgraded) entry(bikes_stats, i).set_active(true);
}

// Sets the three bike buttons from the image's tag: a locked bike can only be bought, an unlocked
// one can be selected. An image with neither tag leaves the buttons as the previous bike set them.
void UIManager::check_for_lock(int32_t index, Objects& array) {
    const engine::GameObject& lock = entry(array, index);
    if (lock.compare_tag(kUnlock)) {
        purchase_button->set_active(false);
        // Bike 1's second level hides the upgrade control whichever bike is shown.
        upgrade_button->set_active(bike_level_count[0] != 2);
        select_button->set_active(true);
    }
    if (lock.compare_tag(kLock)) {
        purchase_button->set_active(true);
        upgrade_button->set_active(false);
        select_button->set_active(false);
    }
}

// The riders share the bikes' count, so `players` is walked over the same indices as the showcase
// models.
void UIManager::show_player(int i) {
    for (int r = 0; r < kBikeCount; ++r) entry(players, r).set_active(r == i);
    player_check_for_lock(i, player_images);
}

// The riders' counterpart of check_for_lock: a locked rider offers the purchase button, an
// unlocked one the selected text. With neither tag both stay as they were.
void UIManager::player_check_for_lock(int32_t index, Objects& array) {
    const engine::GameObject& lock = entry(array, index);
    if (lock.compare_tag(kUnlock)) {
        player_purchase->set_active(false);
        selected_text->set_enabled(true);
    } else if (lock.compare_tag(kLock)) {
        player_purchase->set_active(true);
        selected_text->set_enabled(false);
    }
}

// Only bike 2 is for sale here; there is no wallet, so the sale always goes
// through, on this menu's own count of coins.
void UIManager::purchase_bike() {
    // The flag is raised when show_bike shows the second bike, so a press while another bike is on
    // show is ignored.
    if (!upgrading[1]) return;
    // The tag is what makes the sale last in the showcase: check_for_lock reads it the next time
    // this bike is shown.
    entry(bikes_images, 1).set_tag(std::string(kUnlock));
    // Told and shown at once: the showcase's word for it need not wait for
    // the bike to be shown again.
    bike_status_text->text = "UnLock";
    // The charge and the event both use the price before the raise below. At a price of 500, 500
    // is spent and told, and the field then holds 600.
    spend(bike_purchase_price);
    world().events().push(engine::bought(engine::Item::Bike, "Bike2", bike_purchase_price));
    bike_purchase_price = engine::saturating_add(bike_purchase_price, 100);
    upgrade_button->set_active(true);
    purchase_button_bike->set_active(false);
    select_button->set_active(true);
}

// Puts the chosen picture on both the main menu's and the panel's profile image, from one entry so
// that they match. The choice is told as an event and is not written to the store here.
void UIManager::choose_sprite(int i) {
    const std::string& sprite = engine::at(player_profile_images, i);
    player_profile_main->sprite = sprite;
    player_profile_panel->sprite = sprite;
    world().events().push(engine::selected(engine::Item::Avatar, sprite));
}

// The menu's count is never shown, so it is not told either: the player's
// balance is the career's, and nothing here touches it.
void UIManager::spend(int32_t price) { coins = engine::saturating_add(coins, -int64_t{price}); }

// ---- stored choices ----------------------------------------------------------------

// The free-play scene has two rideable bikes: only the first two showcase models count.
void UIManager::bike_selection() {
    // Stores the index of the active model, 0 or 1. With the third, fourth or fifth bike on show
    // neither model is active, and the first bike is stored instead.
    auto& store = world().store();
    bool stored = false;
    for (int b = 0; b < 2; ++b)
        if (entry(bikes, b).active_self()) {
            progress::keys::selectedBike.write(store, b);
            stored = true;
        }
    if (!stored) progress::keys::selectedBike.write(store, 0);
    // Reads the choice back, so the event tells what was stored, the fallback included.
    world().events().push(chosen("bike", progress::keys::selectedBike.read(store)));
}

void UIManager::store_environment() {
    // Stores the index held in environment_select as it stands, with no range check here.
    progress::keys::selectedEnvironment.write(world().store(), environment_select);
    world().events().push(chosen("environment", environment_select));
}

void UIManager::store_level() {
    // Works as store_environment does, for the level index held in level_select.
    progress::keys::selectedLevel.write(world().store(), level_select);
    world().events().push(chosen("level", level_select));
}
void UIManager::device_control() {
    // This menu writes two values under Control: 2 here and 1 in button_control. The event carries
    // the same number as the store.
    progress::keys::Control.write(world().store(), 2);
    world().events().push(chosen("control", 2));
}

void UIManager::button_control() {
    progress::keys::Control.write(world().store(), 1);
    world().events().push(chosen("control", 1));
}

void UIManager::player_name_manager() {
    engine::InputField& input = player_input.deref();
    // This has to be a copy, since the input's text is cleared at the end while the name is still
    // used for the store, the label and the event.
    const std::string typed = input.text;
    progress::keys::playername.write(world().store(), typed);
    // An empty name is still written to the store, but the profile panel stays open, the label
    // keeps its old name and no event is sent.
    if (!typed.empty()) {
        disable<&UIManager::profile_canvas>();
        player_name->text = typed;
        world().events().push(engine::changed(engine::Item::Name, typed));
    }
    input.text.clear();
}

// This menu reads the sound switch with default 0: silent until the player has set it.
void UIManager::play_audio(engine::AudioSource* button_audio) {
    if (!button_audio) throw engine::ScriptError("no audio source given");
    // The setting is read at every press, so a change applies to the next sound, and `check` keeps
    // the last value read. Values other than 0 and 1 neither stop nor play the source.
    check = progress::keys::SoundSetting.read(world().store(), 0);
    if (check == 0) button_audio->stop();
    else if (check == 1) button_audio->play();
}

void UIManager::load_game_scene() {
    // The loading image is switched on before the scene is asked for.
    loading_image->set_active(true);
    world().load_scene("Completeplayer");
}

void UIManager::load_menu_scene() { world().load_scene("MainMenu"); }

void UIManager::quit_application() { world().quit(); }

// ---- upgrades ----------------------------------------------------------------------

void UIManager::upgrade_bike() {
    if (bike_level_count[0] == 2) upgrade_button->set_active(false);
    else if (bike_level_count[0] == 0) upgrading[0] = true;
    // A preview charges nothing and raises no level; that waits for confirm_upgrade_bike, which
    // goes by the same flags.
    for (int b = 0; b < kBikeCount; ++b)
        if (upgrading[b]) preview_upgrade(b);
}

void UIManager::preview_upgrade(int i) {
    // The confirmed level is also the index of the next level's preview. At level 1, preview 0 is
    // hidden and preview 1 shown; at level 3 there is no preview left, hence the branch.
    const int32_t level = bike_level_count[i];
    if (level == kUpgradeLevels) {
        log().info("Complete Upgrade");
    } else {
        Objects& previews = bike_upgrade_stats[i];
        // At level 0 there is no earlier preview, and level - 1 would be -1.
        if (level > 0) entry(previews, level - 1).set_active(false);
        entry(previews, level).set_active(true);
        // The upgrade panel has a model for each bike, and only the one being previewed stays
        // active.
        for (int b = 0; b < kBikeCount; ++b) entry(upgrade_panel_model, b).set_active(b == i);
        // This tags the preview, not the garage display that show_bike looks at, so previewing
        // alone does not make a level count as confirmed.
        entry(previews, level).set_tag(std::string(kActive));
        log().info("Level Upgrade");
    }
    // Runs at the top level too, so other bikes' previews disappear even when this bike has none
    // to show.
    hide_other_previews(*this, i);
}

void UIManager::confirm_upgrade_bike() {
    for (int b = 0; b < kBikeCount; ++b)
        if (upgrading[b]) confirm_upgrade(b);
}

// Raises one bike by one level, swaps its garage display for the new level's and tells the change
// as an event. `level` and `retire` are references, so the changes land in the manager's arrays.
void UIManager::confirm_upgrade(int i) {
    int32_t& level = bike_level_count[i];
    const std::string prefix = "bike" + std::to_string(i + 1) + "levelCount:";
    // There is no display past the third level: a further confirmation is refused.
    if (level >= kUpgradeLevels) {
        log().info(prefix + std::to_string(level) + " is the top level; upgrade not confirmed");
        // Before and after are both the present level, which tells listeners that nothing changed.
        world().events().push(upgrade_event(engine::refused(engine::Item::Upgrade, "level " + std::to_string(level), "at its cap"), i, level, level));
        return;
    }
    int32_t& retire = retire_index[i];
    Objects& garage = bike_upgrade_stats_garage[i];
    // From here `level` is the new level: its display has index level - 1, and the event gives
    // level - 1 as the level before.
    level += 1;
    // The first upgrade display takes the place of the base stats; later levels replace one
    // another instead.
    if (level == 1) entry(bikes_stats, i).set_active(false);
    // An index of 3 would lie past the last display, so it wraps to the first.
    if (retire == kUpgradeLevels) retire = 0;
    log().info(prefix + std::to_string(level));
    engine::GameObject& reached = entry(garage, level - 1);
    reached.set_active(true);
    // The tag lets show_bike bring this display back after another bike has been shown.
    reached.set_tag(std::string(kActive));
    // Only the first bike's upgrades are priced.
    const int32_t price = i == 0 ? upgrade_price : 0;
    // The price for the event was copied above, before the raise. With a price of 100 and an
    // addition of 50, 100 is spent and told, and the label then shows 150.
    if (i == 0) {
        spend(upgrade_price);
        upgrade_price = engine::saturating_add(upgrade_price, addition_after_upgrade);
        upgrade_text->text = std::to_string(upgrade_price);
    }
    world().events().push(upgrade_event(engine::bought(engine::Item::Upgrade, "level " + std::to_string(level), price), i, level - 1, level));
    // Takes the previous level's display away, leaving the newest. With `retire` starting at 0,
    // the second confirmation retires display 0 and the third display 1, so display 2 stays. The
    // first confirmation has no earlier display to retire.
    if (level >= 2) {
        engine::GameObject& retired = entry(garage, retire);
        retired.set_tag(std::string(kInactive));
        retired.set_active(false);
        retire += 1;
    }
}

THROTTLE_COMPONENT(UIManager)

}  // namespace freeplay
