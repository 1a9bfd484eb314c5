#pragma once
// The window's keys, text, pointer, wheel and controller as the player
// session's intents; the pointer's pixels go through the pointer map.
// Game behaviour is the session's; only the device is here.

#include <SDL.h>

#include "app/frontend/player_session.h"
#include "app/window/grid.h"
#include "app/window/pointer_map.h"

namespace window {

class EventMap {
public:
    // `grid` maps the window's pixels to the scene's cells now.
    void handle(const SDL_Event& e, const Grid& grid, frontend::PlayerSession& session);
    // The answer under the pointer while a question is up: 1 yes, 2 no, 0 neither.
    int question_hover() const { return pointer_.question_hover(); }

private:
    PointerMap pointer_;
    bool swallow_text_ = false;  // the text of a key that answered the question is not typed
};

// The bike's controls from the keys held and a controller.
frontend::RideControls ride_controls(const Uint8* keys, SDL_GameController* pad);

// A controller's buttons as the keys they stand for; SDLK_UNKNOWN for the rest.
SDL_Keycode pad_key(Uint8 button);

}  // namespace window
