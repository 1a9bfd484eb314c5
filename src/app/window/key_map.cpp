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

Action answer(SDL_Keycode key, bool quit_keys, const KeyContext& c) {
    if (key == SDLK_y) return Action::Confirm;
    if (quit_keys) return c.asking == Question::Quit ? Action::Confirm : Action::AskQuit;
    if (is_enter(key)) return Action::None;  // a stray Enter must not decide
    if (is_modifier(key)) return Action::None;  // the Ctrl of a Ctrl+Q on its way down, say
    return Action::Cancel;
}

Action moving(SDL_Keycode key, bool shift, const KeyContext& c) {
    switch (key) {
        case SDLK_UP: return Action::FocusUp;
        case SDLK_DOWN: return Action::FocusDown;
        case SDLK_LEFT: return c.on_list ? Action::ListLeft : Action::FocusLeft;
        case SDLK_RIGHT: return c.on_list ? Action::ListRight : Action::FocusRight;
        case SDLK_TAB: return shift ? Action::FocusPrev : Action::FocusNext;
        default: return Action::None;
    }
}

}  // namespace

Action map_key(SDL_Keycode key, Uint16 mod, const KeyContext& c) {
    const bool shift = (mod & KMOD_SHIFT) != 0;
    const bool ctrl_q = (mod & KMOD_CTRL) != 0 && key == SDLK_q;
    // Ctrl+Q is the way out from anywhere; a plain Q wherever it is not typed.
    const bool quit_keys = ctrl_q || (key == SDLK_q && !c.editing);
    if (c.asking != Question::None) return answer(key, quit_keys, c);
    if (ctrl_q) return Action::AskQuit;
    if (c.ad_open) {
        if (key == SDLK_ESCAPE) return Action::CloseAd;
        if (is_enter(key) || key == SDLK_SPACE) return Action::CollectAd;
        return Action::None;
    }
    if (c.editing) {
        if (key == SDLK_BACKSPACE) return Action::Erase;
        if (is_enter(key)) return Action::Press;
        if (key == SDLK_ESCAPE) return Action::Back;
        if (key == SDLK_UP || key == SDLK_DOWN || key == SDLK_TAB) return moving(key, shift, c);
        return Action::None;  // the rest is typed
    }
    if (quit_keys) return Action::AskQuit;
    if (c.racing) return key == SDLK_p || key == SDLK_ESCAPE ? Action::Pause : Action::None;
    if (c.race_paused && (key == SDLK_p || key == SDLK_ESCAPE)) return Action::Pause;
    if (c.intro && is_enter(key)) return Action::SkipIntro;
    if (is_enter(key) || key == SDLK_SPACE) return Action::Press;
    if (key == SDLK_ESCAPE) return Action::Back;
    if (key == SDLK_p) return Action::Pause;
    return moving(key, shift, c);
}

}  // namespace window
