/*
 * Turns one key press into one intent, or none, by testing the player's situations in a fixed
 * order. An open question comes first, then Ctrl+Q, an ad, text being typed, and last the race and
 * menu keys. Each stage returns for what it owns, so moving a test up or down changes which
 * meaning wins. Nothing is remembered between presses.
 */
#include "app/window/key_map.h"

namespace window {
namespace {

bool is_enter(SDL_Keycode k) { return k == SDLK_RETURN || k == SDLK_KP_ENTER; }

bool is_modifier(SDL_Keycode k) {
    switch (k) {
        case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LSHIFT: case SDLK_RSHIFT:
        case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI: return true;
        default: return false;
    }
}

// Any key not singled out here counts as No. A quit key confirms the quit question, but over
// another question it asks to quit instead.
Intent answer(SDL_Keycode key, bool quit_keys, const KeyContext& c) {
    if (key == SDLK_y) return Intent::Yes;
    if (quit_keys) return c.asking == Question::Quit ? Intent::Yes : Intent::AskQuit;
    if (is_enter(key)) return Intent::None;  // a stray Enter must not decide
    if (is_modifier(key)) return Intent::None;  // the Ctrl of a Ctrl+Q on its way down, say
    return Intent::No;
}

Intent moving(SDL_Keycode key, bool shift, const KeyContext& c) {
    switch (key) {
        case SDLK_UP: return Intent::FocusUp;
        case SDLK_DOWN: return Intent::FocusDown;
        case SDLK_LEFT: return c.on_list ? Intent::ListLeft : Intent::FocusLeft;
        case SDLK_RIGHT: return c.on_list ? Intent::ListRight : Intent::FocusRight;
        case SDLK_TAB: return shift ? Intent::FocusPrev : Intent::FocusNext;
        default: return Intent::None;
    }
}

}  // namespace

Intent map_key(SDL_Keycode key, Uint16 mod, const KeyContext& c) {
    const bool shift = (mod & KMOD_SHIFT) != 0;
    const bool ctrl_q = (mod & KMOD_CTRL) != 0 && key == SDLK_q;
    // Ctrl+Q is the way out from anywhere; a plain Q wherever it is not typed.
    const bool quit_keys = ctrl_q || (key == SDLK_q && !c.editing);
    if (c.asking != Question::None) return answer(key, quit_keys, c);
    if (ctrl_q) return Intent::AskQuit;
    if (c.ad_open) {
        if (key == SDLK_ESCAPE) return Intent::CloseAd;
        if (is_enter(key) || key == SDLK_SPACE) return Intent::CollectAd;
        return Intent::None;
    }
    if (c.editing) {
        if (key == SDLK_BACKSPACE) return Intent::Erase;
        if (is_enter(key)) return Intent::Press;
        if (key == SDLK_ESCAPE) return Intent::Back;
        // Left and Right are kept out, so they give no intent while typing.
        if (key == SDLK_UP || key == SDLK_DOWN || key == SDLK_TAB) return moving(key, shift, c);
        return Intent::None;  // the rest is typed
    }
    if (quit_keys) return Intent::AskQuit;
    if (c.intro && is_enter(key)) return Intent::Hurry;
    // Returns for every key, so arrows held to ride never move the focus.
    if (c.racing) return key == SDLK_p || key == SDLK_ESCAPE ? Intent::Pause : Intent::None;
    // Must stand before the general Escape below, which would give Back instead.
    if (c.race_paused && (key == SDLK_p || key == SDLK_ESCAPE)) return Intent::Pause;
    if (is_enter(key) || key == SDLK_SPACE) return Intent::Press;
    if (key == SDLK_ESCAPE) return Intent::Back;
    if (key == SDLK_p) return Intent::Pause;
    return moving(key, shift, c);
}

// Shift is let through; Ctrl, Alt or GUI held with V rules it out.
bool turns_the_view(SDL_Keycode key, Uint16 mod, const KeyContext& c) {
    if (key != SDLK_v || (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return false;
    return !c.editing && c.asking == Question::None && !c.ad_open && (c.racing || c.intro || c.race_paused);
}

}  // namespace window
