#pragma once
// Every key the game keeps in the preference store, named once.
// A per-index key is its prefix followed directly by the roster index in
// decimal: Speed2, TorqueLvel10, CharacterLock3.

#include <cstdint>
#include <string>
#include <string_view>

namespace progress {

namespace keys {
// Career and profile.
inline constexpr std::string_view CurrentLevel = "CurrentLevel";      // int: the level to race
inline constexpr std::string_view UnlockedLevel = "UnlockedLevel";    // int: the level in progress; never decreases
inline constexpr std::string_view TotalCoins = "TotalCoins";          // int: the coin balance
inline constexpr std::string_view FirstInstall = "FirstInstall";      // string: absent on first start, then "NO"
inline constexpr std::string_view PlayerName = "PlayerName";          // string
inline constexpr std::string_view CurrentAvataar = "CurrentAvataar";  // int: avatar picture number
inline constexpr std::string_view CurrentBike = "CurrentBike";        // int: garage bike raced with
inline constexpr std::string_view CurrentCharacter = "CurrentCharacter";  // int: rider raced as
inline constexpr std::string_view SoundSetting = "SoundSetting";      // int flag: sound effects on
inline constexpr std::string_view MusicSetting = "MusicSetting";      // int flag: music on
inline constexpr std::string_view BestTime = "BestTime";              // float: seconds, shown by the lap timer

// Free play.
inline constexpr std::string_view selectedBike = "selectedBike";
inline constexpr std::string_view selectedEnvironment = "selectedEnvironment";
inline constexpr std::string_view selectedLevel = "selectedLevel";
inline constexpr std::string_view Control = "Control";        // 1 on-screen buttons, 2 device control
inline constexpr std::string_view playername = "playername";  // not the career's PlayerName

// The racing framework's own.
inline constexpr std::string_view MasterVolume = "MasterVolume";  // float, 1.0 when absent

// Per-index prefixes.
inline constexpr std::string_view Speed = "Speed";
inline constexpr std::string_view Breaking = "Breaking";
inline constexpr std::string_view Handling = "Handling";
inline constexpr std::string_view Torque = "Torque";
inline constexpr std::string_view LockStatus = "LockStatus";
inline constexpr std::string_view SpeedLevel = "SpeedLevel";
inline constexpr std::string_view BreakingLevel = "BreakingLevel";
inline constexpr std::string_view HandlingLevel = "HandlingLevel";
inline constexpr std::string_view TorqueLvel = "TorqueLvel";  // spelled so, unlike the other three
inline constexpr std::string_view CharacterLock = "CharacterLock";
}  // namespace keys

// Defaults that the first start relies on.
inline constexpr std::string_view kFirstInstallYes = "Yes";
inline constexpr std::string_view kFirstInstallDone = "NO";

// The key for roster entry `index` under `prefix`: indexed("TorqueLvel", 12) is "TorqueLvel12".
std::string indexed(std::string_view prefix, int32_t index);

// The race scene for a career level: "GamePlay" up to 9, "Track02" up to 19, "Track03" above.
std::string_view scene_for_level(int32_t level);

}  // namespace progress
