/*
 * Checks the names and fallback values under which game progress sits in a preference store. The
 * usual pattern writes through a typed key, then reads the same entry back through the store's own
 * getter with a literal name, so a changed spelling shows up. Tables drive the plain integer keys
 * and the indexed families, with a new in-memory store for each row so that no row sees another's
 * writes. Text, float and per-track keys are checked one by one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/racekit/lap_records.h"
#include "platform/racekit/sound_manager.h"
#include "platform/store/preference_store.h"
#include "progress/keys.h"

namespace k = progress::keys;

namespace {

// The stored spellings are the players' saved progress: a renamed key loses it.
struct IntCase {
    store::Key<int32_t> key;
    const char* spelling;
    int32_t when_absent;
};
// Both sound settings read as 1 when absent, the other rows as 0. CurrentAvataar is the stored
// name as it stands, so tidying the spelling would orphan existing entries.
const IntCase kIntKeys[] = {
    {k::CurrentLevel, "CurrentLevel", 0},   {k::UnlockedLevel, "UnlockedLevel", 0},
    {k::TotalCoins, "TotalCoins", 0},       {k::CurrentAvatar, "CurrentAvataar", 0},
    {k::CurrentBike, "CurrentBike", 0},     {k::CurrentCharacter, "CurrentCharacter", 0},
    {k::SoundSetting, "SoundSetting", 1},   {k::MusicSetting, "MusicSetting", 1},
    {k::selectedBike, "selectedBike", 0},   {k::selectedEnvironment, "selectedEnvironment", 0},
    {k::selectedLevel, "selectedLevel", 0}, {k::Control, "Control", 0},
    {k::WindowHeadingUp, "WindowHeadingUp", 0},
};

TEST(ProgressKeys, IntegerKeysKeepTheirSpellingAndDefault) {
    for (const auto& c : kIntKeys) {
        auto prefs = store::PreferenceStore::in_memory();
        // Has to come before the write, since the default shows only while the entry is absent.
        EXPECT_EQ(c.key.read(*prefs), c.when_absent) << c.spelling;
        c.key.write(*prefs, 42);
        // The -1 fallback exposes a key that wrote under another name. Reading back through the
        // key alone would pass with any spelling.
        EXPECT_EQ(prefs->get_int(c.spelling, -1), 42) << c.spelling;
        EXPECT_EQ(c.key.read(*prefs), 42) << c.spelling;
    }
}

TEST(ProgressKeys, TextAndFloatKeysKeepTheirSpellingAndDefault) {
    auto prefs = store::PreferenceStore::in_memory();
    EXPECT_EQ(k::FirstInstall.read(*prefs), "Yes");
    EXPECT_EQ(k::PlayerName.read(*prefs), "NoName");
    // Reading the default just above must not have stored it.
    EXPECT_FALSE(k::PlayerName.is_stored(*prefs));
    EXPECT_EQ(k::BestTime.read(*prefs), 0.0f);
    EXPECT_EQ(racekit::kMasterVolumeKey.read(*prefs), 1.0f);

    k::FirstInstall.write(*prefs, progress::kFirstInstallDone);
    k::PlayerName.write(*prefs, "Ana");
    // Differs from PlayerName only in case and is written after it, so a store that ignored case
    // would return "free" for both.
    k::playername.write(*prefs, "free");
    k::BestTime.write(*prefs, 75.5f);
    racekit::kMasterVolumeKey.write(*prefs, 0.25f);
    EXPECT_EQ(prefs->get_string("FirstInstall"), "NO");
    EXPECT_EQ(prefs->get_string("PlayerName"), "Ana");
    EXPECT_EQ(prefs->get_string("playername"), "free");
    EXPECT_EQ(prefs->get_float("BestTime"), 75.5f);
    EXPECT_EQ(prefs->get_float("MasterVolume"), 0.25f);
}

TEST(ProgressKeys, BestLapsAreKeptByTheTracksScene) {
    auto prefs = store::PreferenceStore::in_memory();
    EXPECT_EQ(racekit::kBestLapKey.read(*prefs, "Track02"), 0.0f);
    EXPECT_EQ(racekit::kBestLapTextKey.read(*prefs, "Track02"), "");
    racekit::kBestLapKey.write(*prefs, "Track02", 61.5f);
    racekit::kBestLapTextKey.write(*prefs, "Track02", "01:01.5");
    // The scene name is appended to the key's prefix: "BestTimeFloat" plus "Track02" for the
    // number, "BestTime" plus "Track02" for the text.
    EXPECT_EQ(prefs->get_float("BestTimeFloatTrack02"), 61.5f);
    EXPECT_EQ(prefs->get_string("BestTimeTrack02"), "01:01.5");
    EXPECT_EQ(racekit::kBestLapKey.read(*prefs, "GamePlay"), 0.0f) << "each track keeps its own";
    EXPECT_FALSE(prefs->has_key("BestTime")) << "the free ride's best lap is another key";
}

struct FamilyCase {
    store::RosterKey<int32_t> family;
    int32_t index;
    const char* spelling;
};
// Breaking and TorqueLvel are stored spellings too, although the key names read Braking and
// TorqueLevel.
const FamilyCase kFamilies[] = {
    {k::Speed, 0, "Speed0"},
    {k::Braking, 3, "Breaking3"},
    {k::Handling, 4, "Handling4"},
    {k::Torque, 5, "Torque5"},
    {k::LockStatus, 6, "LockStatus6"},
    {k::SpeedLevel, 7, "SpeedLevel7"},
    {k::BrakingLevel, 8, "BreakingLevel8"},
    {k::HandlingLevel, 9, "HandlingLevel9"},
    {k::TorqueLevel, 12, "TorqueLvel12"},
    {k::CharacterLock, 3, "CharacterLock3"},
};

TEST(ProgressKeys, RosterFamiliesAppendTheIndexAndReadTheRosterValueWhenAbsent) {
    for (const auto& c : kFamilies) {
        auto prefs = store::PreferenceStore::in_memory();
        // The caller's 55 must win over a family's own default, such as the 70 that Speed gives
        // when no fallback is passed.
        EXPECT_EQ(c.family.read(*prefs, c.index, 55), 55) << c.spelling;
        c.family.write(*prefs, c.index, 9);
        EXPECT_EQ(prefs->get_int(c.spelling, -1), 9) << c.spelling;
        EXPECT_EQ(c.family.read(*prefs, c.index, 55), 9) << c.spelling;
    }
}

TEST(ProgressKeys, FamiliesWithADefaultOfTheirOwn) {
    auto prefs = store::PreferenceStore::in_memory();
    EXPECT_EQ(k::Speed.read(*prefs, 2), 70);  // what the race reads for a bike the garage never stored
    for (const auto* level : {&k::SpeedLevel, &k::BrakingLevel, &k::HandlingLevel, &k::TorqueLevel})
        EXPECT_EQ(level->read(*prefs, 10), 1);
}

}  // namespace
