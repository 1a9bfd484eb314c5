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

namespace {

using Objects = UIManager::Objects;

constexpr int kBikeCount = static_cast<int>(UIManager::kShowcaseBikes);
constexpr int kUpgradeLevels = 3;

constexpr std::string_view kLock = "LOCK";
constexpr std::string_view kUnlock = "UNLOCK";
constexpr std::string_view kActive = "Active";
constexpr std::string_view kInactive = "Inactive";

engine::GameObject& entry(Objects& array, int i) { return engine::at(array, i).deref(); }

// A decimal whole number with an optional sign, blanks around it allowed.
bool parse_decimal(std::string_view text, int32_t& out) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
    return err == std::errc() && end == text.data() + text.size();
}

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

void UIManager::describe(engine::ClassBuilder<UIManager>& b) {
    b.field("ProfileCanvas", &UIManager::ProfileCanvas);
    b.field("CharacterCanvas", &UIManager::CharacterCanvas);
    b.field("GarageCanvas", &UIManager::GarageCanvas);
    b.field("SettingCanvas", &UIManager::SettingCanvas);
    b.field("MainMenuCanvas", &UIManager::MainMenuCanvas);
    b.field("StoreCanvas", &UIManager::StoreCanvas);
    b.field("QuitCanvas", &UIManager::QuitCanvas);
    b.field("EnvironmentCanvas", &UIManager::EnvironmentCanvas);
    b.field("MissioncompleteCanvas", &UIManager::MissioncompleteCanvas);
    b.field("BikeUpgradeCanvas", &UIManager::BikeUpgradeCanvas);
    b.field("CarrerModeCanvas", &UIManager::CarrerModeCanvas);
    b.field("BrakingCanvas", &UIManager::BrakingCanvas);
    b.field("TorqueCanvas", &UIManager::TorqueCanvas);
    b.field("HandlingCanvas", &UIManager::HandlingCanvas);
    b.field("SpeedCanvas", &UIManager::SpeedCanvas);
    b.field("Gallarycanvas", &UIManager::Gallarycanvas);
    b.field("ControlCanvas", &UIManager::ControlCanvas);
    b.field("LoadingImage", &UIManager::LoadingImage);
    b.field("Players", &UIManager::Players);
    b.field("Bikes", &UIManager::Bikes);
    b.field("BikesStats", &UIManager::BikesStats);
    b.elements(&UIManager::bike_upgrade_stats_garage, {"Bike1UpgradeStatsGarage", "Bike2UpgradeStatsGarage", "Bike3UpgradeStatsGarage", "Bike4UpgradeStatsGarage", "Bike5UpgradeStatsGarage"});
    b.elements(&UIManager::bike_upgrade_stats, {"Bike1UpgradeStats", "Bike2UpgradeStats", "Bike3UpgradeStats", "Bike4UpgradeStats", "Bike5UpgradeStats"});
    b.elements(&UIManager::upgrading, {"bike1Upgrade", "bike2Upgrade", "bike3Upgrade", "bike4Upgrade", "bike5Upgrade"});
    b.field("Levels", &UIManager::Levels);
    b.field("PlayerInput", &UIManager::PlayerInput);
    b.field("PlayerName", &UIManager::PlayerName);
    b.field("PurchaseButton", &UIManager::PurchaseButton);
    b.field("UpgradeButton", &UIManager::UpgradeButton);
    b.field("SelectButton", &UIManager::SelectButton);
    b.field("BikesImages", &UIManager::BikesImages);
    b.field("PlayerImages", &UIManager::PlayerImages);
    b.field("PlayerPurchase", &UIManager::PlayerPurchase);
    b.field("PLayerProfileImages", &UIManager::PLayerProfileImages);
    b.field("playerProfileMain", &UIManager::playerProfileMain);
    b.field("playerProfilePanel", &UIManager::playerProfilePanel);
    b.field("check", &UIManager::check);
    b.field("Confirm", &UIManager::Confirm);
    b.elements(&UIManager::bike_level_count, {"bike1LevelCount", "bike2LevelCount", "bike3LevelCount", "bike4LevelCount", "bike5LevelCount"});
    b.elements(&UIManager::retire_index, {"p", "p1", "p2", "p3", "p4"});
    b.field("UpgradePanelModel", &UIManager::UpgradePanelModel);
    b.field("BikeNameText", &UIManager::BikeNameText);
    b.field("BikeStatusText", &UIManager::BikeStatusText);
    b.field("SelectedText", &UIManager::SelectedText);
    b.field("CoinText", &UIManager::CoinText);
    b.field("Coins", &UIManager::Coins);
    b.field("UpgradeText", &UIManager::UpgradeText);
    b.field("UpgradePrice", &UIManager::UpgradePrice);
    b.field("AdditionAfterUpgrade", &UIManager::AdditionAfterUpgrade);
    b.field("bikePurchasePrice", &UIManager::bikePurchasePrice);
    b.field("PurchaseButtonBike", &UIManager::PurchaseButtonBike);
    b.field("Environmentselect", &UIManager::Environmentselect);
    b.field("LevelSelect", &UIManager::LevelSelect);

#define THROTTLE_PANEL(Show, Hide, Field)                      \
    b.op(Show, &UIManager::Enable<&UIManager::Field>);          \
    b.op(Hide, &UIManager::Disable<&UIManager::Field>);
    THROTTLE_PANEL("EnableProfile", "DisableProfile", ProfileCanvas)
    THROTTLE_PANEL("EnableCharactere", "DisableCharacter", CharacterCanvas)
    THROTTLE_PANEL("EnableGarage", "DisableGarage", GarageCanvas)
    THROTTLE_PANEL("EnableSetting", "DisableSetting", SettingCanvas)
    THROTTLE_PANEL("EnableMainMenu", "DisableMainMenu", MainMenuCanvas)
    THROTTLE_PANEL("EnableStore", "DisableStore", StoreCanvas)
    THROTTLE_PANEL("EnableQuitpanel", "DisableQuitpanel", QuitCanvas)
    THROTTLE_PANEL("EnableEnvironmentpanel", "DisableEnvironmentpanel", EnvironmentCanvas)
    THROTTLE_PANEL("EnableMissionCompletepanel", "DisableMissionCompletepanel", MissioncompleteCanvas)
    THROTTLE_PANEL("EnableBikeUpgradepanel", "DisableBikeUpgradepanel", BikeUpgradeCanvas)
    THROTTLE_PANEL("EnableCareerModepanel", "DisableCareerModepanel", CarrerModeCanvas)
    THROTTLE_PANEL("EnableBrakingpanel", "DisableBrakingpanel", BrakingCanvas)
    THROTTLE_PANEL("EnableTorquepanel", "DisableTorquepanel", TorqueCanvas)
    THROTTLE_PANEL("EnableHandlingpanel", "DisableHandlingpanel", HandlingCanvas)
    THROTTLE_PANEL("EnableSpeedpanel", "DisableSpeedpanel", SpeedCanvas)
    THROTTLE_PANEL("Enablegallary", "Disablegallary", Gallarycanvas)
    THROTTLE_PANEL("EnableControlPanel", "DisableControlPanel", ControlCanvas)
#undef THROTTLE_PANEL

    b.op("ShowBike1", &UIManager::show_bike<0>);
    b.op("ShowBike2", &UIManager::show_bike<1>);
    b.op("ShowBike3", &UIManager::show_bike<2>);
    b.op("ShowBike4", &UIManager::show_bike<3>);
    b.op("ShowBike5", &UIManager::show_bike<4>);
    b.op("ShowPlayer1", &UIManager::show_player<0>);
    b.op("ShowPlayer2", &UIManager::show_player<1>);
    b.op("ShowPlayer3", &UIManager::show_player<2>);
    b.op("ShowPlayer4", &UIManager::show_player<3>);
    b.op("ShowPlayer5", &UIManager::show_player<4>);
    b.op("PurchaseBike", &UIManager::PurchaseBike);
    b.op("sprite1", &UIManager::choose_sprite<0>);
    b.op("sprite2", &UIManager::choose_sprite<1>);
    b.op("sprite3", &UIManager::choose_sprite<2>);
    b.op("sprite4", &UIManager::choose_sprite<3>);
    b.op("sprite5", &UIManager::choose_sprite<4>);
    b.op("BikeSelection", &UIManager::BikeSelection);
    b.op("Environment1", &UIManager::select_environment<0>);
    b.op("Environment2", &UIManager::select_environment<1>);
    b.op("Environment3", &UIManager::select_environment<2>);
    b.op("storeEnvironment", &UIManager::storeEnvironment);
    b.op("Level1", &UIManager::select_level<0>);
    b.op("Level2", &UIManager::select_level<1>);
    b.op("Level3", &UIManager::select_level<2>);
    b.op("Level4", &UIManager::select_level<3>);
    b.op("Level5", &UIManager::select_level<4>);
    b.op("storeLevel", &UIManager::storeLevel);
    b.op("DeviceControl", &UIManager::DeviceControl);
    b.op("Buttoncontrol", &UIManager::Buttoncontrol);
    b.op("PlayerNameManager", &UIManager::PlayerNameManager);
    b.op("PlayAudio", &UIManager::PlayAudio);
    b.op("LoadGameScene", &UIManager::LoadGameScene);
    b.op("LoadMenuScene", &UIManager::LoadMenuScene);
    b.op("QuitApplication", &UIManager::QuitApplication);
    b.op("UpgradeBike", &UIManager::UpgradeBike);
    b.op("ConfirmUpgradeBike", &UIManager::ConfirmUpgradeBike);
}

void UIManager::on_start() {
    PurchaseButton->set_active(false);
    PlayerPurchase->set_active(false);
    upgrading.fill(false);
    const std::string& coins = CoinText->text;
    if (!parse_decimal(coins, Coins)) {
        Coins = 0;
        log().warning("UIManager: coin text \"" + coins + "\" is not a whole number; counting 0 coins");
    }
    UpgradeText->text = std::to_string(UpgradePrice);
}

// ---- showcases ---------------------------------------------------------------------

void UIManager::ShowBike(int i) {
    for (int b = 0; b < kBikeCount; ++b) entry(Bikes, b).set_active(b == i);
    BikeNameText->text = "Bike" + std::to_string(i + 1);
    BikeStatusText->text = entry(BikesImages, i).compare_tag(kLock) ? "Lock" : "UnLock";
    for (int b = 0; b < kBikeCount; ++b)
        if (b != i) entry(BikesStats, b).set_active(false);
    CheckForLock(i, BikesImages);
    for (int b = 0; b < kBikeCount; ++b) upgrading[b] = b == i;

    Objects& own = bike_upgrade_stats_garage[i];
    bool upgraded = false;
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
    if (!upgraded) entry(BikesStats, i).set_active(true);
}

void UIManager::CheckForLock(int32_t index, Objects& array) {
    const engine::GameObject& lock = entry(array, index);
    if (lock.compare_tag(kUnlock)) {
        PurchaseButton->set_active(false);
        // Bike 1's second level hides the upgrade control whichever bike is shown.
        UpgradeButton->set_active(bike_level_count[0] != 2);
        SelectButton->set_active(true);
    }
    if (lock.compare_tag(kLock)) {
        PurchaseButton->set_active(true);
        UpgradeButton->set_active(false);
        SelectButton->set_active(false);
    }
}

void UIManager::ShowPlayer(int i) {
    for (int r = 0; r < kBikeCount; ++r) entry(Players, r).set_active(r == i);
    PlayerCheckForLock(i, PlayerImages);
}

void UIManager::PlayerCheckForLock(int32_t index, Objects& array) {
    const engine::GameObject& lock = entry(array, index);
    if (lock.compare_tag(kUnlock)) {
        PlayerPurchase->set_active(false);
        SelectedText->set_enabled(true);
    } else if (lock.compare_tag(kLock)) {
        PlayerPurchase->set_active(true);
        SelectedText->set_enabled(false);
    }
}

// Only bike 2 is for sale here; there is no wallet, so the sale always goes
// through. The coins told are this menu's own count, not the player's balance.
void UIManager::PurchaseBike() {
    if (!upgrading[1]) return;
    entry(BikesImages, 1).set_tag(std::string(kUnlock));
    // Told and shown at once: the showcase's word for it need not wait for
    // the bike to be shown again.
    BikeStatusText->text = "UnLock";
    spend(bikePurchasePrice, "purchase");
    world().events().push(engine::bought(engine::Item::Bike, "Bike2", bikePurchasePrice));
    bikePurchasePrice = engine::saturating_add(bikePurchasePrice, 100);
    UpgradeButton->set_active(true);
    PurchaseButtonBike->set_active(false);
    SelectButton->set_active(true);
}

void UIManager::ChooseSprite(int i) {
    const std::string& sprite = engine::at(PLayerProfileImages, i);
    playerProfileMain->sprite = sprite;
    playerProfilePanel->sprite = sprite;
    world().events().push(engine::selected(engine::Item::Avatar, sprite));
}

void UIManager::spend(int32_t price, std::string_view why) {
    const int32_t before = Coins;
    Coins = engine::saturating_add(Coins, -int64_t{price});
    if (Coins != before) world().events().push(engine::coins_changed(before, Coins, why));
}

// ---- stored choices ----------------------------------------------------------------

// The free-play scene has two rideable bikes: only the first two showcase models count.
void UIManager::BikeSelection() {
    auto& store = world().store();
    bool stored = false;
    for (int b = 0; b < 2; ++b)
        if (entry(Bikes, b).active_self()) {
            progress::keys::selectedBike.write(store, b);
            stored = true;
        }
    if (!stored) progress::keys::selectedBike.write(store, 0);
    world().events().push(chosen("bike", progress::keys::selectedBike.read(store)));
}

void UIManager::storeEnvironment() {
    progress::keys::selectedEnvironment.write(world().store(), Environmentselect);
    world().events().push(chosen("environment", Environmentselect));
}

void UIManager::storeLevel() {
    progress::keys::selectedLevel.write(world().store(), LevelSelect);
    world().events().push(chosen("level", LevelSelect));
}
void UIManager::DeviceControl() {
    progress::keys::Control.write(world().store(), 2);
    world().events().push(chosen("control", 2));
}

void UIManager::Buttoncontrol() {
    progress::keys::Control.write(world().store(), 1);
    world().events().push(chosen("control", 1));
}

void UIManager::PlayerNameManager() {
    engine::InputField& input = PlayerInput.deref();
    const std::string typed = input.text;
    progress::keys::playername.write(world().store(), typed);
    if (!typed.empty()) {
        Disable<&UIManager::ProfileCanvas>();
        PlayerName->text = typed;
        world().events().push(engine::changed(engine::Item::Name, typed));
    }
    input.text.clear();
}

// This menu reads the sound switch with default 0: silent until the player has set it.
void UIManager::PlayAudio(engine::AudioSource* buttonAudio) {
    if (!buttonAudio) throw engine::ScriptError("no audio source given");
    check = progress::keys::SoundSetting.read(world().store(), 0);
    if (check == 0) buttonAudio->Stop();
    else if (check == 1) buttonAudio->Play();
}

void UIManager::LoadGameScene() {
    LoadingImage->set_active(true);
    world().load_scene("Completeplayer");
}

void UIManager::LoadMenuScene() { world().load_scene("MainMenu"); }

void UIManager::QuitApplication() { world().quit(); }

// ---- upgrades ----------------------------------------------------------------------

void UIManager::UpgradeBike() {
    if (bike_level_count[0] == 2) UpgradeButton->set_active(false);
    else if (bike_level_count[0] == 0) upgrading[0] = true;
    for (int b = 0; b < kBikeCount; ++b)
        if (upgrading[b]) PreviewUpgrade(b);
}

void UIManager::PreviewUpgrade(int i) {
    const int32_t level = bike_level_count[i];
    if (level == kUpgradeLevels) {
        log().info("Complete Upgrade");
    } else {
        Objects& previews = bike_upgrade_stats[i];
        if (level > 0) entry(previews, level - 1).set_active(false);
        entry(previews, level).set_active(true);
        for (int b = 0; b < kBikeCount; ++b) entry(UpgradePanelModel, b).set_active(b == i);
        entry(previews, level).set_tag(std::string(kActive));
        log().info("Level Upgrade");
    }
    hide_other_previews(*this, i);
}

void UIManager::ConfirmUpgradeBike() {
    for (int b = 0; b < kBikeCount; ++b)
        if (upgrading[b]) ConfirmUpgrade(b);
}

void UIManager::ConfirmUpgrade(int i) {
    int32_t& level = bike_level_count[i];
    const std::string prefix = "bike" + std::to_string(i + 1) + "levelCount:";
    // There is no display past the third level: a further confirmation is refused.
    if (level >= kUpgradeLevels) {
        log().info(prefix + std::to_string(level) + " is the top level; upgrade not confirmed");
        world().events().push(upgrade_event(engine::refused(engine::Item::Upgrade, "level " + std::to_string(level), "at its cap"), i, level, level));
        return;
    }
    int32_t& retire = retire_index[i];
    Objects& garage = bike_upgrade_stats_garage[i];
    level += 1;
    if (level == 1) entry(BikesStats, i).set_active(false);
    if (retire == kUpgradeLevels) retire = 0;
    log().info(prefix + std::to_string(level));
    engine::GameObject& reached = entry(garage, level - 1);
    reached.set_active(true);
    reached.set_tag(std::string(kActive));
    // Only the first bike's upgrades are priced.
    const int32_t price = i == 0 ? UpgradePrice : 0;
    if (i == 0) {
        spend(UpgradePrice, "upgrade");
        UpgradePrice = engine::saturating_add(UpgradePrice, AdditionAfterUpgrade);
        UpgradeText->text = std::to_string(UpgradePrice);
    }
    world().events().push(upgrade_event(engine::bought(engine::Item::Upgrade, "level " + std::to_string(level), price), i, level - 1, level));
    if (level >= 2) {
        engine::GameObject& retired = entry(garage, retire);
        retired.set_tag(std::string(kInactive));
        retired.set_active(false);
        retire += 1;
    }
}

THROTTLE_COMPONENT(UIManager)
