#pragma once
// What a key means to the player, given what they are in. Pure: the terminal
// turns ncurses key codes into Keys, and the player session carries out the
// Action's intent.

#include <cstdint>

#include "app/frontend/intent.h"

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

// The situation the key lands in: what the player session says the player is in.
using KeyContext = frontend::Situation;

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
// What the player session is asked for an action; None for the terminal's own
// (the riding keys, typing a character, redrawing).
frontend::Intent intent_of(Action a);

// A terminal tells of presses, not of keys held: each press of a riding key is
// a moment's input, and a held key's repeat strings them together. The
// throttle stays where the keys put it.
class KeyRide {
public:
    // A riding key (ThrottleUp/Down, Brake, SteerLeft/Right) on the controls held now.
    frontend::RideControls press(Action a, int fps, frontend::RideControls held);
    // The controls for the next frame: a moment's brake or steer runs out.
    frontend::RideControls frame(frontend::RideControls held);

private:
    int brake_frames_ = 0, steer_frames_ = 0;  // frames left of the latest press
    float steer_ = 0;
};

}  // namespace terminal
