#pragma once
// The player's best lap on each track, kept in the preference store by the
// track's scene: "BestTimeFloat" + scene in seconds, and "BestTime" + scene as
// the clock text the race shows ("01:15.3"). A slower lap never replaces it.

#include <string>
#include <string_view>

#include "platform/store/key.h"

namespace racekit {

inline constexpr store::NamedKey<float> kBestLapKey{"BestTimeFloat", 0.0f};
inline constexpr store::NamedKey<std::string> kBestLapTextKey{"BestTime", ""};

// Seconds; 0 when no lap is stored (or what is stored is not a lap time).
float stored_best_lap(const store::PreferenceStore& store, std::string_view scene);
// Stores a lap when it beats the stored best; true when it did.
bool record_lap(store::PreferenceStore& store, std::string_view scene, float seconds);

// Seconds as "MM:SS.t", the stored best lap's text.
std::string race_clock_text(float seconds);
// The same into a buffer of at least 16 characters; returns the length.
int write_race_clock(char* out, size_t size, float seconds);

// A time as the game says it to the player, on every screen and in every
// message: "0:38.9", "12:05.3"; nothing below zero.
std::string time_text(float seconds);
// The same into a buffer of at least 16 characters (the race's own clock
// label, which builds no strings); returns the length.
int write_time_text(char* out, size_t size, float seconds);

}  // namespace racekit
