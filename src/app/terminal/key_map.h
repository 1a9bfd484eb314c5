#pragma once
// What a key means to the player, given what is on screen. Pure: the terminal
// turns ncurses key codes into Keys, and the front end carries out the Action.

#include <cstdint>

namespace terminal {

enum class Key { None, Up, Down, Left, Right, Tab, BackTab, Enter, Escape, Backspace, Char, Resize };

struct KeyPress {
    Key key = Key::None;
    char32_t ch = 0;  // for Key::Char: a printable character, any script
};

// A key, or a click of the primary mouse button at cell x, y.
struct InputEvent {
    KeyPress key;
    bool click = false;
    int x = 0, y = 0;
};

// The situation the key lands in, from the most to the least pressing.
struct KeyContext {
    bool asking_quit = false;  // "Quit? y/n" is up
    bool ad_open = false;      // a full-screen ad covers everything
    bool racing = false;       // the race is on: the arrows ride the bike
    bool can_pause = false;    // a race, or a pause control on screen: P pauses and resumes
    bool race_paused = false;  // the race's pause menu is up
    bool editing = false;      // the focus is on an input field
    bool on_list = false;      // the focus is on a circular list
    bool notice = false;       // the store's notice is up: x puts it away
    bool help = false;         // the help screen is up: any key closes it
    bool intro = false;        // the race's intro is running: Enter hurries it
    bool too_small = false;    // the terminal cannot show the game: only q means something
};

enum class Action {
    None,
    FocusUp, FocusDown, FocusLeft, FocusRight, FocusNext, FocusPrev,
    Press,          // the focused button, or the end of typing
    ListLeft, ListRight,
    Back,           // the screen's back control
    AskQuit, ConfirmQuit, CancelQuit,
    ThrottleUp, ThrottleDown,
    Brake,                  // a moment of full brake; held, the key's repeat keeps it on
    SteerLeft, SteerRight,  // a moment of full lock that way
    Pause,          // the race's pause control
    TypeChar, Erase,
    CloseAd,        // close a full-screen ad, giving up a reward not yet earned
    CollectAd,      // close it once watched: a rewarded ad still counting stays up
    DismissNotice,  // put the store's notice away
    ShowHelp, CloseHelp,
    SkipIntro,      // run the intro's frames quickly up to the countdown
    Redraw,
};

Action map_key(const KeyPress& k, const KeyContext& c);

}  // namespace terminal
