#pragma once
// What a player means, whatever the device: front ends turn keys, clicks, the
// wheel and a controller into these, and the player session carries them out.

namespace frontend {

enum class Intent {
    None,
    FocusUp, FocusDown, FocusLeft, FocusRight, FocusNext, FocusPrev,
    Press,      // the focused control: a button, the end of typing, a list's "on to the next"
    ListLeft, ListRight,  // the focused list one entry that way
    Back,       // the screen's way back (asks first when taking it loses something)
    Erase,      // the last character typed
    Pause,      // the race's pause control, or resume while paused
    Hurry,      // run the race's intro quickly up to the countdown
    AskQuit,
    Yes, No,    // the answer to the question up
    CloseAd,    // closes a full-screen ad at once: a reward not yet earned is lost
    CollectAd,  // closes it once watched: a rewarded ad still counting stays up
    DismissNotice,  // puts the store's notice away
    ShowHelp, CloseHelp,
};

// The questions the game asks before a step it cannot take back.
enum class Question { None, Quit, Back };  // "Quit the game?", or what leaving this screen would lose

// What the bike gets from the player this frame.
struct RideControls {
    float throttle = 0;
    float brake = 0;
    float steer = 0;  // -1 full right .. 1 full left
    bool operator==(const RideControls&) const = default;
};

// What the player is in now, from the most to the least pressing: what a key
// means, and which keys a help line offers, follow from it.
struct Situation {
    Question asking = Question::None;
    bool too_small = false;    // the front end cannot show the game: nothing reaches it
    bool help = false;         // the help screen is up
    bool ad_open = false;      // a full-screen ad covers everything
    bool ad_closable = false;  // ...past its first second: its keys close it
    bool editing = false;      // typing into an input field
    bool racing = false;       // the race is on (from the countdown): the riding keys ride
    bool race_paused = false;  // the race's pause menu is up
    bool can_pause = false;    // a race past its intro, or a pause control on screen
    bool intro = false;        // the race's intro is running: it can be hurried
    bool on_list = false;      // the focus is on a circular list
    bool notice = false;       // the store's notice is up
    bool can_move = false;     // there is something to move the focus to
    bool has_back = false;     // the screen has a way back
};

}  // namespace frontend
