/*
 * Turns SDL input into calls on the player session. Events arrive one at a time through handle,
 * which keeps swallow_text_ from a key press to the text event that follows it. ride_controls
 * polls instead, taking the keys held and the pad's axes at the moment of the call.
 */
#include "app/window/event_map.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/window/key_map.h"

namespace window {

void EventMap::handle(const SDL_Event& e, const Grid& grid, frontend::PlayerSession& session) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Read before act runs, since act may settle the question and change what asking says.
            swallow_text_ = session.situation().asking != Question::None;
            session.act(map_key(e.key.keysym.sym, e.key.keysym.mod, session.situation()));
            break;
        case SDL_TEXTINPUT:
            // The exchange clears the flag as it tests it, so one key drops at most one text
            // event.
            if (!std::exchange(swallow_text_, false)) session.type_text(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) pointer_.down(e.button.x, e.button.y, grid, session);
            break;
        case SDL_MOUSEMOTION: pointer_.move(e.motion.x, e.motion.y, grid, session); break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) pointer_.up(e.button.x, e.button.y, grid, session);
            break;
        // SDL counts wheel up as positive, so a notch up goes out as -1; sideways motion counts
        // only when y is 0.
        case SDL_MOUSEWHEEL: session.wheel(e.wheel.y != 0 ? -e.wheel.y : e.wheel.x); break;
        default: break;
    }
}

frontend::RideControls ride_controls(const Uint8* keys, SDL_GameController* pad) {
    frontend::RideControls c;
    c.throttle = keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W] ? 1.0f : 0.0f;
    c.brake = keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S] ? 1.0f : 0.0f;
    // Left is +1 and right is -1, so both held cancel to 0.
    c.steer = (keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A] ? 1.0f : 0.0f) -
              (keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D] ? 1.0f : 0.0f);
    if (pad) {
        auto axis = [&](SDL_GameControllerAxis a) { return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f; };
        c.throttle = std::max(c.throttle, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        c.brake = std::max(c.brake, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        // LEFTX grows to the right, hence the minus. Past the 0.2 dead zone the stick replaces the
        // keys' steer: half right gives about -0.5 even with Left held.
        float stick = -axis(SDL_CONTROLLER_AXIS_LEFTX);
        if (std::abs(stick) > 0.2f) c.steer = stick;
    }
    return c;
}

SDL_Keycode pad_key(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDLK_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDLK_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDLK_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDLK_RIGHT;
        case SDL_CONTROLLER_BUTTON_A: return SDLK_RETURN;
        case SDL_CONTROLLER_BUTTON_B: return SDLK_ESCAPE;
        case SDL_CONTROLLER_BUTTON_START: return SDLK_p;
        default: return SDLK_UNKNOWN;
    }
}

}  // namespace window
