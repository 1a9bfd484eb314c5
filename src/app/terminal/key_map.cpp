/*
 * Turns a key press into an action by asking what the player is in, most pressing situation first.
 * map_key is a chain of early returns, so the order of its tests is the priority: a branch moved
 * up takes keys from those below it. intent_of then translates actions for the player session,
 * while riding actions go through KeyRide, which stretches one press over several frames.
 */
#include "app/terminal/key_map.h"

#include <algorithm>
#include <cctype>

namespace terminal {
namespace {

// Command keys are plain letters; any other character is only ever typed.
char lower(char32_t c) { return c < 128 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '\0'; }

// What is left for a key that no special situation has claimed; map_key ends here, and typing
// borrows it for the keys that leave a field.
Action navigation(Key k) {
    switch (k) {
        case Key::Up: return Action::FocusUp;
        case Key::Down: return Action::FocusDown;
        case Key::Left: return Action::FocusLeft;
        case Key::Right: return Action::FocusRight;
        case Key::Tab: return Action::FocusNext;
        case Key::BackTab: return Action::FocusPrev;
        case Key::Enter: return Action::Press;
        case Key::Escape: return Action::Back;
        default: return Action::None;
    }
}

}  // namespace

Action map_key(const KeyPress& k, const KeyContext& c) {
    if (k.key == Key::Resize) return Action::Redraw;
    if (c.asking != frontend::Question::None) {
        if (k.key == Key::Char && (lower(k.ch) == 'y' || k.ch == 'q')) return Action::ConfirmQuit;
        if (k.key == Key::Enter) return Action::None;  // a stray Enter must not quit
        // Any other key counts as a no, so the question never stays up because of a key it does
        // not know.
        return Action::CancelQuit;
    }
    // Nothing of the game is on screen: no key reaches it (a typed q would land in a hidden field).
    if (c.too_small) return k.key == Key::Char && lower(k.ch) == 'q' ? Action::AskQuit : Action::None;
    if (c.help) return Action::CloseHelp;
    if (c.ad_open) {
        if (k.key == Key::Escape || (k.key == Key::Char && lower(k.ch) == 'x')) return Action::CloseAd;
        if (k.key == Key::Enter || (k.key == Key::Char && k.ch == ' ')) return Action::CollectAd;
        return Action::None;
    }
    // This has to come before the letter commands, or a typed q or space would act instead of
    // landing in the field. Left and Right do nothing here, but Up, Down, Tab, Enter and Escape
    // still work as navigation.
    if (c.editing) {
        switch (k.key) {
            case Key::Char: return Action::TypeChar;
            case Key::Backspace: return Action::Erase;
            case Key::Left:
            case Key::Right: return Action::None;
            default: return navigation(k.key);
        }
    }
    if (k.key == Key::Char) {
        char ch = lower(k.ch);
        if (c.notice && ch == 'x') return Action::DismissNotice;
        if (ch == '?') return Action::ShowHelp;
        if (c.can_pause && ch == 'p') return Action::Pause;
        // Tested before the general keys below, so that Space brakes in a race instead of pressing
        // the focused button. Letters not used for riding fall through, and q still asks to quit.
        if (c.racing) {
            switch (ch) {
                case 'w': return Action::ThrottleUp;
                case 's': return Action::ThrottleDown;
                case 'a': return Action::SteerLeft;
                case 'd': return Action::SteerRight;
                case ' ': return Action::Brake;
                default: break;
            }
        }
        if (ch == 'q') return Action::AskQuit;
        if (ch == ' ') return Action::Press;
        return Action::None;
    }
    if (c.intro && k.key == Key::Enter) return Action::SkipIntro;
    // Esc in the pause menu resumes; it must not take the menu's Home button.
    if (c.race_paused && k.key == Key::Escape) return Action::Pause;
    // Keys not named here, such as Tab and Enter, go on to the navigation below.
    if (c.racing) {
        if (k.key == Key::Up) return Action::ThrottleUp;
        if (k.key == Key::Down) return Action::ThrottleDown;
        if (k.key == Key::Left) return Action::SteerLeft;
        if (k.key == Key::Right) return Action::SteerRight;
        if (k.key == Key::Escape) return Action::Pause;
    }
    // The list takes the sideways arrows alone; Up and Down still move the focus off it.
    if (c.on_list) {
        if (k.key == Key::Left) return Action::ListLeft;
        if (k.key == Key::Right) return Action::ListRight;
    }
    return navigation(k.key);
}

frontend::Intent intent_of(Action a) {
    using frontend::Intent;
    switch (a) {
        case Action::FocusUp: return Intent::FocusUp;
        case Action::FocusDown: return Intent::FocusDown;
        case Action::FocusLeft: return Intent::FocusLeft;
        case Action::FocusRight: return Intent::FocusRight;
        case Action::FocusNext: return Intent::FocusNext;
        case Action::FocusPrev: return Intent::FocusPrev;
        case Action::Press: return Intent::Press;
        case Action::ListLeft: return Intent::ListLeft;
        case Action::ListRight: return Intent::ListRight;
        case Action::Back: return Intent::Back;
        case Action::AskQuit: return Intent::AskQuit;
        case Action::ConfirmQuit: return Intent::Yes;
        case Action::CancelQuit: return Intent::No;
        case Action::Pause: return Intent::Pause;
        case Action::Erase: return Intent::Erase;
        case Action::CloseAd: return Intent::CloseAd;
        case Action::CollectAd: return Intent::CollectAd;
        case Action::DismissNotice: return Intent::DismissNotice;
        case Action::ShowHelp: return Intent::ShowHelp;
        case Action::CloseHelp: return Intent::CloseHelp;
        case Action::SkipIntro: return Intent::Hurry;
        // Riding keys, typed characters and redrawing have no intent and end here, so the caller
        // must act on those itself.
        default: return Intent::None;
    }
}

frontend::RideControls KeyRide::press(Action a, int fps, frontend::RideControls held) {
    switch (a) {
        // A quarter per press: four presses take the throttle from 0 to full, and a fifth changes
        // nothing.
        case Action::ThrottleUp: held.throttle = std::min(1.0f, held.throttle + 0.25f); break;
        case Action::ThrottleDown: held.throttle = std::max(0.0f, held.throttle - 0.25f); break;
        // Half a second of braking: 15 frames at 30 fps. The controls returned here do not show it
        // yet; frame() applies it.
        case Action::Brake: brake_frames_ = fps / 2; break;
        case Action::SteerLeft:
        case Action::SteerRight:
            steer_ = a == Action::SteerLeft ? 1.0f : -1.0f;
            // A quarter of a second, rounded down: 7 frames at 30 fps. A new press restarts the
            // count rather than adding to it, and the opposite key replaces the direction at once.
            steer_frames_ = fps / 4;
            break;
        default: break;
    }
    return held;
}

// Call once a frame, since each call uses up one frame of the counts. Brake and steer are
// overwritten whatever was passed in; the throttle passes through. The counts are read before they
// are lowered, so a count of 15 brakes for exactly 15 frames.
frontend::RideControls KeyRide::frame(frontend::RideControls held) {
    held.brake = brake_frames_ > 0 ? 1.0f : 0.0f;
    held.steer = steer_frames_ > 0 ? steer_ : 0.0f;
    brake_frames_ = std::max(0, brake_frames_ - 1);
    steer_frames_ = std::max(0, steer_frames_ - 1);
    return held;
}

}  // namespace terminal
