#include "app/window/key_map.h"

#include <gtest/gtest.h>

#include <string>

#include "app/window/help_line.h"

namespace {

using frontend::Intent;
using window::KeyContext;
using window::Question;

TEST(WindowKeys, WhatAKeyMeansWhereItLands) {
    const KeyContext menu{}, on_list{.on_list = true}, typing{.editing = true}, racing{.racing = true},
        paused{.race_paused = true}, intro{.intro = true}, ad{.ad_open = true}, asked{.asking = Question::Quit},
        asked_back{.asking = Question::Back}, asked_typing{.asking = Question::Quit, .editing = true};
    struct Case {
        const char* where;
        KeyContext c;
        SDL_Keycode key;
        Uint16 mod;
        Intent expected;
    } cases[] = {
        // The way out: Ctrl+Q anywhere, a plain Q wherever it is not typed; it asks first.
        {"menu", menu, SDLK_q, KMOD_LCTRL, Intent::AskQuit},
        {"menu", menu, SDLK_q, KMOD_NONE, Intent::AskQuit},
        {"typing", typing, SDLK_q, KMOD_RCTRL, Intent::AskQuit},
        {"typing", typing, SDLK_q, KMOD_NONE, Intent::None},  // a q for the name
        {"racing", racing, SDLK_q, KMOD_NONE, Intent::AskQuit},
        {"ad", ad, SDLK_q, KMOD_LCTRL, Intent::AskQuit},
        {"ad", ad, SDLK_q, KMOD_NONE, Intent::None},
        // The question: Y (or the quit keys again) says yes, a stray Enter or a
        // modifier on its own nothing, anything else no.
        {"asked", asked, SDLK_y, KMOD_NONE, Intent::Yes},
        {"asked", asked, SDLK_q, KMOD_NONE, Intent::Yes},
        {"asked", asked, SDLK_q, KMOD_LCTRL, Intent::Yes},
        {"asked", asked, SDLK_RETURN, KMOD_NONE, Intent::None},
        {"asked", asked, SDLK_LCTRL, KMOD_LCTRL, Intent::None},
        {"asked", asked, SDLK_n, KMOD_NONE, Intent::No},
        {"asked", asked, SDLK_ESCAPE, KMOD_NONE, Intent::No},
        {"asked while typing", asked_typing, SDLK_y, KMOD_NONE, Intent::Yes},
        {"asked about going back", asked_back, SDLK_y, KMOD_NONE, Intent::Yes},
        {"asked about going back", asked_back, SDLK_q, KMOD_LCTRL, Intent::AskQuit},
        // Screens.
        {"menu", menu, SDLK_RETURN, KMOD_NONE, Intent::Press},
        {"menu", menu, SDLK_SPACE, KMOD_NONE, Intent::Press},
        {"menu", menu, SDLK_ESCAPE, KMOD_NONE, Intent::Back},
        {"menu", menu, SDLK_TAB, KMOD_LSHIFT, Intent::FocusPrev},
        {"menu", menu, SDLK_LEFT, KMOD_NONE, Intent::FocusLeft},
        {"list", on_list, SDLK_LEFT, KMOD_NONE, Intent::ListLeft},
        {"typing", typing, SDLK_BACKSPACE, KMOD_NONE, Intent::Erase},
        {"typing", typing, SDLK_LEFT, KMOD_NONE, Intent::None},
        {"typing", typing, SDLK_ESCAPE, KMOD_NONE, Intent::Back},
        // The race: the arrows ride (held keys, not actions); Esc and P pause and resume.
        {"racing", racing, SDLK_UP, KMOD_NONE, Intent::None},
        {"racing", racing, SDLK_ESCAPE, KMOD_NONE, Intent::Pause},
        {"paused", paused, SDLK_ESCAPE, KMOD_NONE, Intent::Pause},  // not the pause menu's Home
        {"intro", intro, SDLK_RETURN, KMOD_NONE, Intent::Hurry},
        // A full-screen ad takes every key but its own.
        {"ad", ad, SDLK_ESCAPE, KMOD_NONE, Intent::CloseAd},
        {"ad", ad, SDLK_RETURN, KMOD_NONE, Intent::CollectAd},
        {"ad", ad, SDLK_UP, KMOD_NONE, Intent::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window::map_key(c.key, c.mod, c.c), c.expected)
            << c.where << ": " << SDL_GetKeyName(c.key) << " mod " << c.mod;
}

TEST(WindowKeys, VTurnsTheViewOnlyInARace) {
    const KeyContext menu{}, typing{.editing = true}, racing{.racing = true}, paused{.race_paused = true},
        intro{.intro = true}, ad{.ad_open = true}, asked{.asking = Question::Quit, .racing = true},
        typing_in_race{.editing = true, .racing = true};
    struct Case {
        const char* where;
        KeyContext c;
        SDL_Keycode key;
        Uint16 mod;
        bool turns;
    } cases[] = {
        {"racing", racing, SDLK_v, KMOD_NONE, true},     {"racing", racing, SDLK_v, KMOD_LSHIFT, true},
        {"paused", paused, SDLK_v, KMOD_NONE, true},     {"intro", intro, SDLK_v, KMOD_NONE, true},
        {"racing", racing, SDLK_v, KMOD_LCTRL, false},   {"racing", racing, SDLK_b, KMOD_NONE, false},
        {"menu", menu, SDLK_v, KMOD_NONE, false},        {"typing", typing, SDLK_v, KMOD_NONE, false},
        {"typing in a race", typing_in_race, SDLK_v, KMOD_NONE, false},
        {"ad", ad, SDLK_v, KMOD_NONE, false},            {"asked", asked, SDLK_v, KMOD_NONE, false},
    };
    for (const Case& c : cases) EXPECT_EQ(window::turns_the_view(c.key, c.mod, c.c), c.turns) << c.where << " " << c.key;
}

}  // namespace

// Every help line names the one way out that works on its screen, typing or
// not: Ctrl+Q (a plain Q types on the name panel and does nothing over an ad).
TEST(WindowKeys, EveryHelpLineNamesTheQuitKeyThatWorksThere) {
    const KeyContext screens[] = {KeyContext{}, KeyContext{.editing = true}, KeyContext{.racing = true},
                                  KeyContext{.race_paused = true}, KeyContext{.intro = true},
                                  KeyContext{.ad_open = true, .ad_closable = true}, KeyContext{.ad_open = true}};
    for (const KeyContext& c : screens) {
        const std::string line(window::help_line(c));
        EXPECT_NE(line.find("Ctrl+Q quit"), std::string::npos) << line;
        EXPECT_EQ(line.find(" Q quit"), std::string::npos) << line;
        EXPECT_EQ(window::map_key(SDLK_q, KMOD_LCTRL, c), Intent::AskQuit) << line;
    }
}
