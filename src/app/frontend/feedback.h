#pragma once
// What a player's press just did, in a few words for the message line:
// "Bought Street 250", "Street 250 is in use", "Not enough coins: 320 more".
// Read from what the store holds before and after the press, and from the
// menu's rosters for names and prices; any front end can show it.
//
//   feedback.before(world, button);
//   button->click();
//   std::string said = feedback.after(world);   // empty: nothing worth a line

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine { class World; class Button; }

namespace frontend {

// "+100 coins, 570 in all", "30 coins spent, 470 in all".
std::string coins_line(int32_t before, int32_t now);

class Feedback {
public:
    // `pressed` may be null (typing finished in a field).
    void before(engine::World& world, const engine::Button* pressed);
    std::string after(engine::World& world);

private:
    std::map<std::string, std::string, std::less<>> store_;  // key -> value as text
    std::vector<std::string> ops_;                          // what the press runs
    std::string caption_;                                   // what the pressed button says
    long price_ = -1;                                       // what it buys for, when it buys
};

}  // namespace frontend
