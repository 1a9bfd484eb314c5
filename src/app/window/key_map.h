#pragma once
// What a key means to the player at the window, given what is on screen. Pure:
// the session carries out the Action. The bike's throttle, brake and steering
// come from the keys held (window.cpp), not from here.

#include <SDL.h>

namespace window {

enum class Question { None, Quit, Back };  // "Quit the game?", or what leaving this screen would lose

// The situation the key lands in, from the most to the least pressing.
struct KeyContext {
    Question asking = Question::None;
    bool ad_open = false;      // a full-screen ad covers everything
    bool editing = false;      // typing into an input field
    bool racing = false;       // the race is on: the arrows ride the bike
    bool race_paused = false;  // the race's pause menu is up
    bool intro = false;        // the race's intro is running: Enter hurries it
    bool on_list = false;      // the focus is on a circular list
};

enum class Action {
    None,
    FocusUp, FocusDown, FocusLeft, FocusRight, FocusNext, FocusPrev,
    Press,       // the focused control, or the end of typing
    ListLeft, ListRight,
    Back,        // the screen's way back (asks first when taking it loses something)
    Pause,       // the race's pause control, or resume while paused
    SkipIntro,
    Erase,       // the last character typed
    CloseAd,     // closes at once: an unearned reward is lost
    CollectAd,   // collects an earned reward (one still counting down waits), closes an interstitial
    AskQuit,
    Confirm,     // yes to the question
    Cancel,      // no to the question
};

Action map_key(SDL_Keycode key, Uint16 mod, const KeyContext& c);

}  // namespace window
