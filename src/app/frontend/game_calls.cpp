#include "app/frontend/game_calls.h"

#include "platform/engine/world.h"
#include "platform/store/preference_store.h"
#include "progress/keys.h"

namespace frontend {
namespace {

constexpr int kLineSeconds = 5;

}  // namespace

GameCalls::GameCalls(engine::World& world, std::string who) : world_(world), who_(std::move(who)) {}

void GameCalls::begin(const engine::Button* pressed) { feedback_.before(world_, pressed); }

void GameCalls::fault(const char* what) { world_.log().error(who_ + ": " + what); }

void GameCalls::finish() {
    world_.flush_destroyed();
    world_.store().commit();
    if (std::string said = feedback_.after(world_); !said.empty()) say(std::move(said));
    coins_seen_ = progress::keys::TotalCoins.read(world_.store());
    tick();
}

void GameCalls::say(std::string line) {
    line_ = std::move(line);
    line_until_ = world_.frame_count() + static_cast<int64_t>(world_.fps()) * kLineSeconds;
    changed_ = true;
}

// A link the game opens (the rating page) is shown to the player for a while.
void GameCalls::tick() {
    for (auto& url : world_.take_urls()) say("Link: " + url);
    // Coins that came without a press (an ad's reward, a race's winnings) are said too.
    int32_t coins = progress::keys::TotalCoins.read(world_.store());
    if (coins_seen_ && coins != *coins_seen_) say(coins_line(*coins_seen_, coins));
    coins_seen_ = coins;
    if (!line_.empty() && world_.frame_count() >= line_until_) {
        line_.clear();
        changed_ = true;
    }
    size_t notices = world_.store().notices().size();
    if (notices != notices_seen_) {
        notices_seen_ = notices;
        changed_ = true;
    }
}

std::string_view GameCalls::store_notice() const {
    const auto& notices = world_.store().notices();
    return notices.size() > notices_dismissed_ ? std::string_view(notices.back()) : std::string_view();
}

void GameCalls::dismiss_notice() {
    notices_dismissed_ = world_.store().notices().size();
    changed_ = true;
}

bool GameCalls::take_changed() {
    bool c = changed_;
    changed_ = false;
    return c;
}

}  // namespace frontend
