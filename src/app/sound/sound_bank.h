#pragma once
// Every clip the game plays, made once at start-up: the menus' effects by the
// clip names the scenes give their audio sources ("click", "cash_register", …),
// the race's own (countdown beeps, GO, lap and finish stings, a fall, tyre
// squeal) and a music theme for the menus and for each track
// ("menu_theme", "city_circuit_theme", …). A clip name the bank does not know
// plays as a plain click, so a new button is never silent.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/sound/synth.h"

namespace sound {

// The race's own effects, by the names the bank keeps them under.
namespace clips {
inline constexpr std::string_view kBeep = "race_beep";
inline constexpr std::string_view kGo = "race_go";
inline constexpr std::string_view kLap = "race_lap";
inline constexpr std::string_view kFinish = "race_finish";
inline constexpr std::string_view kFall = "race_fall";
inline constexpr std::string_view kSqueal = "race_squeal";  // loops
inline constexpr std::string_view kClick = "click";
}  // namespace clips

// Music plays at most at this share of full scale and effects reach at least
// kEffectPeak, so an effect stands out above the music.
inline constexpr float kMusicPeak = 0.30f;
inline constexpr float kEffectPeak = 0.75f;

class SoundBank {
public:
    SoundBank();  // synthesizes everything: some tens of milliseconds

    // The effect of that clip name, or the click.
    const Clip& effect(std::string_view name) const;
    // The theme of that clip name; nullptr when it is no music.
    const Clip* music(std::string_view name) const;
    bool is_music(std::string_view name) const { return music(name) != nullptr; }

    const std::vector<std::pair<std::string, Clip>>& effects() const { return effects_; }
    const std::vector<std::pair<std::string, Clip>>& themes() const { return themes_; }

private:
    std::vector<std::pair<std::string, Clip>> effects_, themes_;
};

}  // namespace sound
