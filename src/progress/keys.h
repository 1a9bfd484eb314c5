#pragma once
// Every key the game keeps in the preference store, declared once with its type
// and the default its readers get when nothing is stored. Read and write them
// only through these: k::TotalCoins.read(store), k::Speed.write(store, bike, 85).
//
// A per-index key is its prefix followed directly by the roster index in
// decimal: Speed2, TorqueLvel10, CharacterLock3.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/key.h"

namespace progress {

// The values of the first-run marker.
inline constexpr std::string_view kFirstInstallYes = "Yes";
inline constexpr std::string_view kFirstInstallDone = "NO";

namespace keys {
using store::IndexedKey;
using store::Key;
using store::NamedKey;
using store::RosterKey;

// Career and profile.
inline constexpr Key<int32_t> CurrentLevel{"CurrentLevel", 0};    // the level to race
inline constexpr Key<int32_t> UnlockedLevel{"UnlockedLevel", 0};  // the level in progress; never decreases
// Races lost in a row at the level in progress; a win there, or a level won, sets it back to 0.
inline constexpr Key<int32_t> LossesInARow{"LossesInARow", 0};
// The coin balance; the race pays its rewards into it through the racing
// framework's currency store.
inline constexpr Key<int32_t> TotalCoins{"TotalCoins", 0};
inline constexpr Key<std::string> FirstInstall{"FirstInstall", kFirstInstallYes};  // "Yes" (absent): first start; then "NO"
// The career name. The race reads it only when it is stored and not empty.
inline constexpr Key<std::string> PlayerName{"PlayerName", "NoName"};
inline constexpr Key<int32_t> CurrentAvatar{"CurrentAvataar", 0};      // avatar picture number
inline constexpr Key<int32_t> CurrentBike{"CurrentBike", 0};            // garage bike raced with
inline constexpr Key<int32_t> CurrentCharacter{"CurrentCharacter", 0};  // rider raced as
// Switches, 1 on and 0 off. The free-play menu's button sound reads SoundSetting,
// and the menu music reads MusicSetting, with 0 instead: silent until set.
inline constexpr Key<int32_t> SoundSetting{"SoundSetting", 1};
inline constexpr Key<int32_t> MusicSetting{"MusicSetting", 1};
inline constexpr Key<float> BestTime{"BestTime", 0.0f};  // seconds: the free ride's best lap, shown by its lap timer
// The window's race view: 1 turns it so the player's heading points up, 0 keeps north up.
inline constexpr Key<int32_t> WindowHeadingUp{"WindowHeadingUp", 0};

// Free play.
inline constexpr Key<int32_t> selectedBike{"selectedBike", 0};
inline constexpr Key<int32_t> selectedEnvironment{"selectedEnvironment", 0};  // 0, 1 or 2
inline constexpr Key<int32_t> selectedLevel{"selectedLevel", 0};              // 0 to 4
inline constexpr Key<int32_t> Control{"Control", 0};  // 1 on-screen buttons, 2 device control, 0 never chosen
inline constexpr Key<std::string> playername{"playername", ""};  // not the career's PlayerName; nothing reads it

// The time trial: the track chosen (its race scene's name), and the best lap of
// each track's time trials by that scene, in seconds; kept apart from the free
// ride's "BestTime" and from the races' best laps.
inline constexpr Key<std::string> TimeTrialTrack{"TimeTrialTrack", "GamePlay"};
inline constexpr NamedKey<float> TimeTrialBest{"TimeTrialBest", 0.0f};

// The racing framework keeps keys of its own, which the game only reads through
// it: the player's best lap on each track, by the track's scene ("BestTimeFloat"
// + scene in seconds, "BestTime" + scene as the race clock's text;
// platform/racekit/lap_records.h, read through racekit::stored_best_lap, which
// refuses what is not a lap time), and "MasterVolume" (platform/racekit/sound_manager.h).

// Per bike in the garage roster. The garage reads each with the roster's own
// value as default; the race reads the top speed with 70 (a bike never
// selected nor upgraded races at 70 whatever the garage shows).
inline constexpr IndexedKey<int32_t> Speed{{"Speed"}, 70};  // km/h
inline constexpr RosterKey<int32_t> Braking{"Breaking"};
inline constexpr RosterKey<int32_t> Handling{"Handling"};
inline constexpr RosterKey<int32_t> Torque{"Torque"};
inline constexpr RosterKey<int32_t> LockStatus{"LockStatus"};  // 1 owned, 0 locked
// Upgrade levels, from 1.
inline constexpr IndexedKey<int32_t> SpeedLevel{{"SpeedLevel"}, 1};
inline constexpr IndexedKey<int32_t> BrakingLevel{{"BreakingLevel"}, 1};
inline constexpr IndexedKey<int32_t> HandlingLevel{{"HandlingLevel"}, 1};
inline constexpr IndexedKey<int32_t> TorqueLevel{{"TorqueLvel"}, 1};  // spelled so, unlike the other three

// Per rider in the rider roster: 1 owned, 0 locked; default the roster's own.
inline constexpr RosterKey<int32_t> CharacterLock{"CharacterLock"};
}  // namespace keys

// The race scene for a career level: "GamePlay" up to 9, "Track02" up to 19, "Track03" above.
std::string_view scene_for_level(int32_t level);

}  // namespace progress
