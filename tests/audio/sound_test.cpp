/*
 * Plays menu sounds and works the sound and music switches, then checks which sources are heard,
 * their volume, whether they run, and the stored settings. The MenuSounds tests use the whole
 * menu, where a sound handler takes the switches' orders; preferences they need are written before
 * open(), because the switches read them when they start. The NoHandler tests load a scene without
 * that handler, where the same switches fall back to pausing all audio or just storing the key.
 * The last test drives background music from the stored key alone, frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_handler.h"
#include "audio/sound_manager.h"
#include "menu/menu_world.h"
#include "support/test_world.h"

namespace {

using menu_test::MenuWorld;

// Each name serves both as the argument of play_button_sound and as the object name under Audio/.
const char* const kEffects[] = {"Button", "BackButtonSound", "GarrageBackSound", "BuySuccessSound", "NotEnoughCoinsSound",
                                "CrossButtonSound"};

engine::AudioSource& source(MenuWorld& m, const std::string& name) {
    return *m.obj("Audio/" + name).get_component<engine::AudioSource>();
}

TEST(MenuSounds, NamesAreExact) {
    MenuWorld m;
    m.returning_player();
    m.open();
    auto& sounds = m.component<audio::SoundHandler>();
    for (const char* name : kEffects) {
        sounds.play_button_sound(name);
        // Expecting exactly one name on every pass works only if heard() starts afresh after each
        // call.
        EXPECT_EQ(m.heard(), std::vector<std::string>{name});
    }
    // Near misses: wrong case, an empty name, a trailing space, and a source that exists under
    // Audio/ but is no button effect.
    for (const char* name : {"button", "BUYSUCCESSSOUND", "", "BackGroundMusic", "Button "}) {
        sounds.play_button_sound(name);
        EXPECT_EQ(m.heard(), std::vector<std::string>{}) << '"' << name << '"';
    }
}

TEST(MenuSounds, EffectsOffStillPlaySilentlyAndTheMusicGoesOn) {
    MenuWorld m;
    m.returning_player();
    // Must come before open(), so the switch finds the 0 when it starts.
    m.store().set_int("SoundSetting", 0);
    m.open();
    m.component<audio::SoundHandler>().play_button_sound("Button");
    // Switching effects off sets their volume to 0 but does not skip the play, so the sound is
    // still recorded as heard.
    EXPECT_EQ(m.heard(), std::vector<std::string>{"Button"});
    for (const char* name : kEffects) EXPECT_EQ(source(m, name).volume, 0) << name;
    EXPECT_TRUE(source(m, "BackGroundMusic").audible());
}

// Starting a switch draws it, applies it and writes it back: any non-zero value becomes 1.
TEST(MenuSounds, SwitchesRewriteTheStoredSettingAtStart) {
    // With stored false the key is left absent and value only labels a failure; after is what the
    // key must hold once the menu is open.
    struct Case {
        const char* key;
        bool stored;
        int32_t value;
        int32_t after;
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {"SoundSetting", false, 0, 1, "SoundOn", "SoundOff"},
        {"SoundSetting", true, 5, 1, "SoundOn", "SoundOff"},
        {"SoundSetting", true, 0, 0, "SoundOn", "SoundOff"},
        {"MusicSetting", false, 0, 1, "MusicOn", "MusicOff"},
        {"MusicSetting", true, -3, 1, "MusicOn", "MusicOff"},
        {"MusicSetting", true, 0, 0, "MusicOn", "MusicOff"},
    };
    for (const Case& c : cases) {
        MenuWorld m;
        m.returning_player();
        if (c.stored) m.store().set_int(c.key, c.value);
        m.open();
        // The fallback of -1 tells a key that was never written from a stored 0. A stored -3, for
        // example, must read back as 1.
        EXPECT_EQ(m.store().get_int(c.key, -1), c.after) << c.key << " " << c.value;
        const std::string settings = "Menu/Settings/";
        EXPECT_EQ(m.active(settings + c.on), c.after == 1);
        EXPECT_EQ(m.active(settings + c.off), c.after == 0);
        // The two settings act differently: music is started or stopped, while effects get a
        // volume of 0 or 1.
        if (std::string(c.key) == "MusicSetting") EXPECT_EQ(source(m, "BackGroundMusic").playing(), c.after == 1);
        else EXPECT_EQ(source(m, "Button").volume, static_cast<float>(c.after));
        // With a handler present the global pause stays unused, even when effects are off.
        EXPECT_FALSE(m.world().audio().paused);
    }
}

TEST(MenuSounds, SwitchButtonsApplyAtOnce) {
    MenuWorld m;
    m.returning_player();
    m.open();
    m.press("Menu/Home/SettingsButton");
    // Drops what opening the settings logged, so the check below sees the music click alone.
    m.log();
    // The object shown is the current state, so pressing MusicOn turns the music off and brings up
    // MusicOff.
    m.press("Menu/Settings/MusicOn");
    EXPECT_FALSE(source(m, "BackGroundMusic").playing());
    EXPECT_EQ(m.store().get_int("MusicSetting", -1), 0);
    EXPECT_EQ(m.log(), (std::vector<std::string>{"Music Clicked"}));
    EXPECT_TRUE(m.active("Menu/Settings/MusicOff"));
    m.press("Menu/Settings/MusicOff");
    EXPECT_TRUE(source(m, "BackGroundMusic").playing());
    EXPECT_EQ(m.store().get_int("MusicSetting", -1), 1);

    m.press("Menu/Settings/SoundOn");
    EXPECT_EQ(source(m, "CrossButtonSound").volume, 0);
    EXPECT_EQ(m.store().get_int("SoundSetting", -1), 0);
    EXPECT_FALSE(m.world().audio().paused);
    m.press("Menu/Settings/SoundOff");
    EXPECT_EQ(source(m, "CrossButtonSound").volume, 1);
}

class NoHandler : public ::testing::Test {
protected:
    // The one frame lets the scene's components start, and log() then discards their startup lines
    // so tests begin with an empty log.
    NoHandler() : t("audio") {
        t.load("NoHandler");
        t.frames(1);
        t.log();
    }
    audio::SoundManager& sound() { return *t.world.find("SoundSwitch")->get_component<audio::SoundManager>(); }
    bool shown(const char* path) { return t.world.find(path)->active_self(); }
    testing_support::TestWorld t;
};

TEST_F(NoHandler, SoundSwitchPausesAndResumesAllAudio) {
    // The precondition for this fixture: were a handler registered for this world, the switch
    // would not need the global pause.
    ASSERT_EQ(audio::SoundHandler::sound_handler.get(t.world), nullptr);
    // Key 1 selects SoundSetting and key 2 MusicSetting; on_button stores 0 and off_button stores
    // 1.
    sound().on_button(1);
    EXPECT_TRUE(t.world.audio().paused);
    EXPECT_FALSE(t.world.find("Music")->get_component<engine::AudioSource>()->audible());
    EXPECT_EQ(t.store->get_int("SoundSetting", -1), 0);
    sound().off_button(1);
    EXPECT_FALSE(t.world.audio().paused);
    EXPECT_TRUE(t.world.find("Music")->get_component<engine::AudioSource>()->audible());
}

TEST_F(NoHandler, MusicSwitchOnlyStoresAndAnUnknownKeyOnlyRedraws) {
    sound().on_button(2);
    EXPECT_EQ(t.store->get_int("MusicSetting", -1), 0);
    EXPECT_FALSE(t.world.audio().paused);
    // Nothing in this scene carries the order to the source, so it plays on although the key now
    // says 0.
    EXPECT_TRUE(t.world.find("Music")->get_component<engine::AudioSource>()->playing());
    t.log();

    // Both keys start at 1 so that a stray 0 written by the unknown key would show.
    t.store->set_int("SoundSetting", 1);
    t.store->set_int("MusicSetting", 1);
    sound().on_button(3);
    EXPECT_TRUE(shown("SoundOff"));
    EXPECT_FALSE(shown("SoundOn"));
    EXPECT_EQ(t.store->get_int("SoundSetting"), 1);
    EXPECT_EQ(t.store->get_int("MusicSetting"), 1);
    EXPECT_EQ(t.log(), std::vector<std::string>{});
}

// Until a music switch writes the key, the music counts as off here.
TEST(BackgroundMusic, FollowsTheStoredSwitchEveryFrame) {
    testing_support::TestWorld t("audio");
    t.load("Background");
    auto& music = *t.world.find("Music")->get_component<engine::AudioSource>();
    t.frames(3);
    EXPECT_FALSE(music.playing());
    t.store->set_int("MusicSetting", 1);
    t.frames(1);
    EXPECT_TRUE(music.playing());
    t.store->set_int("MusicSetting", 2);
    // Stopped by hand, since a value of 1 would start it again on the next frame; silence shows
    // that 2 does not count as on.
    music.stop();
    t.frames(1);
    EXPECT_FALSE(music.playing()) << "only 0 and 1 mean anything";
    t.store->set_int("MusicSetting", 0);
    // Started by hand against a stored 0, to show that the next frame stops it.
    music.play();
    t.frames(1);
    EXPECT_FALSE(music.playing());
}

}  // namespace
