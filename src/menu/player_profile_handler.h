#pragma once
// The main menu's player profile and its one coin wallet: name, avatar and
// balance, every coin label, and the first-run welcome.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/widgets.h"
#include "progress/coin_wallet.h"

namespace menu {

class ZelkMenu;

class PlayerProfileHandler : public progress::CoinWallet {
    THROTTLE_CLASS(PlayerProfileHandler)
public:
    static void describe(engine::ClassBuilder<PlayerProfileHandler>& b);

    engine::Ref<ZelkMenu> zelk_menu;
    engine::Ref<engine::GameObject> avatar_choose_panel;
    engine::Ref<engine::GameObject> profile_panel;
    engine::Ref<engine::InputField> name_input;
    std::vector<engine::Ref<engine::Label>> player_name_text;
    std::vector<engine::Ref<engine::Image>> total_avatar_images;
    std::vector<std::string> avatar_sprites;
    std::string player_name;
    int32_t current_avatar = 0;
    bool first_log_in = false;
    std::vector<engine::Ref<engine::GameObject>> current_avatar_icon;
    engine::Ref<engine::GameObject> sign_up_reward_panel;
    int32_t total_coins = 0;
    std::vector<engine::Ref<engine::Label>> coins_text;

    void on_start() override;

    // Balances saturate at the 32-bit range instead of wrapping round.
    void add_coins(int32_t amount) override;
    void deduct_coins(int32_t amount);
    // What the coins moved for is told with the change ("purchase", "welcome gift").
    void pay(int32_t amount, std::string_view why) override;
    void charge(int32_t amount, std::string_view why);
    void reset_coins();
    void get_player_name();
    void set_player_name();
    void set_player_avatar(int32_t avatar);
    void open_profile(bool active);
    void open_avatar_panel(bool active);

private:
    void set_balance(int64_t balance, std::string_view why);
    void show_name();
    void show_avatar(const std::string& sprite);
};

}  // namespace menu
