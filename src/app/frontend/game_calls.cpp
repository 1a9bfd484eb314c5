/*
 * Wraps each press between begin and finish, and turns the events it raised into the player's
 * line. Two cursors read the same events independently: heard_ for coins and notices_heard_ for
 * the store's notices. Whatever alters the line or the notice sets changed_, which take_changed
 * reports once and clears.
 */
#include "app/frontend/game_calls.h"

#include "platform/engine/world.h"
#include "platform/store/preference_store.h"

namespace frontend {
namespace {

constexpr int kLineSeconds = 5;

}  // namespace

GameCalls::GameCalls(engine::World& world, std::string who)
    : world_(world), who_(std::move(who)), heard_(world.events().now()) {}

void GameCalls::begin(const engine::Button* pressed) {
    // Coins from earlier frames are said first: finish moves heard_ past them.
    hear_frames();
    feedback_.before(world_, pressed);
}

void GameCalls::fault(const char* what) { world_.log().error(who_ + ": " + what); }

void GameCalls::finish() {
    world_.flush_destroyed();
    world_.store().commit();
    if (std::string said = feedback_.after(world_); !said.empty()) {
        say(std::move(said));
        // Set after say, which clears the flag.
        refusal_ = feedback_.refused();
    }
    heard_ = world_.events().now();  // the press's events are said above, once
    tick();
}

void GameCalls::moved_on() {
    if (!refusal_) return;
    refusal_ = false;
    if (line_.empty()) return;
    line_.clear();
    changed_ = true;
}

void GameCalls::say(std::string line) {
    refusal_ = false;
    line_ = std::move(line);
    // Counted in frames: at 60 a second, a line said at frame 100 goes at frame 400.
    line_until_ = world_.frame_count() + static_cast<int64_t>(world_.fps()) * kLineSeconds;
    changed_ = true;
}

// What the frames told without a press: coins an ad's reward or a race's
// winnings brought.
void GameCalls::hear_frames() {
    Telling telling;
    world_.events().read(heard_, [&](const engine::GameEvent& e) {
        // With only coins heard, the line has no lead, and changes that cancel out say nothing.
        if (e.kind == engine::EventKind::CoinsChanged) telling.hear(e);
    });
    if (std::string said = telling.line(); !said.empty()) say(std::move(said));
}

// A link the game opens (the rating page) is shown to the player for a while.
void GameCalls::tick() {
    // Each say replaces the line, so the last link stands unless coins heard next replace it.
    for (auto& url : world_.take_urls()) say("Link: " + url);
    hear_frames();
    if (!line_.empty() && world_.frame_count() >= line_until_) {
        line_.clear();
        changed_ = true;
    }
    hear_notices();
}

void GameCalls::hear_notices() {
    world_.events().read(notices_heard_, [&](const engine::GameEvent& e) {
        if (e.kind != engine::EventKind::StoreNotice) return;
        notice_ = e.text;
        changed_ = true;
    });
}

std::string_view GameCalls::store_notice() const { return notice_; }

void GameCalls::dismiss_notice() {
    notice_.clear();
    changed_ = true;
}

bool GameCalls::take_changed() {
    bool c = changed_;
    changed_ = false;
    return c;
}

}  // namespace frontend
