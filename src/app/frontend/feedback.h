#pragma once
// What a player's press just did, in a few words for the message line:
// "Bought Street 250 (900 coins spent)", "Street 250 is in use", "Not enough
// coins: 320 more". Said from the game events the press told, read from where
// the press began; any front end can show it.
//
//   feedback.before(world, button);
//   button->click();
//   std::string said = feedback.after(world);   // empty: nothing worth a line

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/events.h"

namespace engine { class World; class Button; }

namespace frontend {

// "+100 coins, 570 in all", "30 coins spent, 470 in all".
std::string coins_line(int32_t before, int32_t now);

// A run of events, heard one by one, as one line: the first that has words
// leads, and the coins they moved follow it ("Bought Street 250 (900 coins
// spent)") or stand alone ("+500 coins, 620 in all").
class Telling {
public:
    // `caption`: what the pressed button says, for a choice it made ("City chosen").
    explicit Telling(std::string_view caption = {}) : caption_(caption) {}
    void hear(const engine::GameEvent& e);
    std::string line() const;

private:
    std::string caption_;
    std::string lead_;
    std::optional<int32_t> coins_before_;
    int32_t coins_after_ = 0;
};

class Feedback {
public:
    // `pressed` may be null (typing finished in a field).
    void before(const engine::World& world, const engine::Button* pressed);
    std::string after(const engine::World& world);
    // The press after() told of was refused (not enough coins, at its cap).
    bool refused() const { return refused_; }

private:
    engine::EventCursor from_;
    bool refused_ = false;
    std::string caption_;  // what the pressed button says
};

}  // namespace frontend
