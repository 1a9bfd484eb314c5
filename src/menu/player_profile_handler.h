#pragma once
// The main menu's player profile and its one coin wallet: name, avatar and
// balance, every coin label, and the first-run welcome.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/widgets.h"
#include "progress/coin_wallet.h"

class ZelkMenu;

class PlayerProfileHandler : public progress::CoinWallet {
    THROTTLE_CLASS(PlayerProfileHandler)
public:
    static void describe(engine::ClassBuilder<PlayerProfileHandler>& b);

    engine::Ref<ZelkMenu> _zelkMenu;
    engine::Ref<engine::GameObject> AvatarChoosePnl;
    engine::Ref<engine::GameObject> ProfilePnl;
    engine::Ref<engine::InputField> NameInput;
    std::vector<engine::Ref<engine::Label>> PlayerNameText;
    std::vector<engine::Ref<engine::Image>> TotalAvatarImages;
    std::vector<std::string> AvatarSprites;
    std::string PlayerName;
    int32_t CurrentAvataar = 0;
    bool FirstLogIn = false;
    std::vector<engine::Ref<engine::GameObject>> CurrentAvataarIcon;
    engine::Ref<engine::GameObject> SignUpRewardPnl;
    int32_t TotalCoins = 0;
    std::vector<engine::Ref<engine::Label>> CoinsText;

    void on_start() override;

    // Balances saturate at the 32-bit range instead of wrapping round.
    void AddCoins(int32_t amount) override;
    void DeductCoins(int32_t amount);
    // What the coins moved for is told with the change ("purchase", "welcome gift").
    void pay(int32_t amount, std::string_view why) override;
    void charge(int32_t amount, std::string_view why);
    void ResetCoins();
    void GetPlayerName();
    void SetPlayerName();
    void SetPlayerAvatar(int32_t _currentavatar);
    void OpenProfile(bool active);
    void OpenAvatarPnl(bool active);

private:
    void set_balance(int64_t balance, std::string_view why);
    void show_name();
    void show_avatar(const std::string& sprite);
};

