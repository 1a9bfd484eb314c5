#include "app/window/event_map.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/window/ad_painter.h"
#include "app/window/key_map.h"
#include "app/window/question_box.h"
#include "platform/adsdk/banners.h"
#include "platform/engine/world.h"

namespace window {

void EventMap::handle(const SDL_Event& e, const Grid& grid, frontend::PlayerSession& session) {
    switch (e.type) {
        case SDL_KEYDOWN:
            swallow_text_ = session.situation().asking != Question::None;
            session.act(map_key(e.key.keysym.sym, e.key.keysym.mod, session.situation()));
            break;
        case SDL_TEXTINPUT:
            if (!std::exchange(swallow_text_, false)) session.type_text(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) pointer_down(e.button.x, e.button.y, grid, session);
            break;
        case SDL_MOUSEMOTION: pointer_move(e.motion.x, e.motion.y, grid, session); break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                const CellPoint p = grid.to_point(e.button.x, e.button.y);
                session.pointer_up(p.x, p.y);
            }
            break;
        case SDL_MOUSEWHEEL: session.wheel(e.wheel.y != 0 ? -e.wheel.y : e.wheel.x); break;
        default: break;
    }
}

void EventMap::pointer_down(int x, int y, const Grid& grid, frontend::PlayerSession& session) {
    const frontend::Situation s = session.situation();
    if (s.asking != Question::None) {
        QuestionButtons b = question_buttons(grid.width(), grid.height());
        if (b.yes.contains(x, y)) session.act(Intent::Yes);
        else if (b.no.contains(x, y)) session.act(Intent::No);
        return;
    }
    if (s.ad_open) {
        AdButtons b = ad_buttons(grid.width(), grid.height());
        if (b.close.contains(x, y)) session.act(Intent::CloseAd);
        else if (b.collect.contains(x, y)) session.act(Intent::CollectAd);
        return;
    }
    if (y >= grid.height()) {
        // A click on the line below the scene puts the store's notice away.
        session.act(Intent::DismissNotice);
        return;
    }
    // A banner covers what is under it, as on a phone.
    if (place_banners(adsdk::banners_on_screen(session.world()), {0, 0, grid.width(), grid.height()}).contains(x, y)) return;
    const CellPoint p = grid.to_point(x, y);
    session.pointer_down(p.x, p.y);
}

void EventMap::pointer_move(int x, int y, const Grid& grid, frontend::PlayerSession& session) {
    if (session.situation().asking != Question::None) {
        QuestionButtons b = question_buttons(grid.width(), grid.height());
        question_hover_ = b.yes.contains(x, y) ? 1 : b.no.contains(x, y) ? 2 : 0;
        return;
    }
    question_hover_ = 0;
    const CellPoint p = grid.to_point(x, y);
    session.pointer_move(p.x, p.y);
}

frontend::RideControls ride_controls(const Uint8* keys, SDL_GameController* pad) {
    frontend::RideControls c;
    c.throttle = keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W] ? 1.0f : 0.0f;
    c.brake = keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S] ? 1.0f : 0.0f;
    c.steer = (keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A] ? 1.0f : 0.0f) -
              (keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D] ? 1.0f : 0.0f);
    if (pad) {
        auto axis = [&](SDL_GameControllerAxis a) { return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f; };
        c.throttle = std::max(c.throttle, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        c.brake = std::max(c.brake, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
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
