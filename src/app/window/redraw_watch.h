#pragma once
// Whether the window needs drawing again: a still menu is drawn once and
// then only when something on it changes (an input, the scene's widgets, the
// line of what just happened, the store's notice), and at least twice a
// second for the caret and the banners; a race, an ad or a question is drawn
// every frame. So a menu left alone costs next to nothing.

#include <cstdint>
#include <string>

#include "app/frontend/widget_layout.h"

namespace frontend {
class PlayerSession;
}

namespace window {

class RedrawWatch {
public:
    // True when a frame must be drawn now; `input` is whether the window had events since the last call.
    bool due(const frontend::PlayerSession& session, bool input, uint64_t ms);

private:
    static constexpr uint64_t kAtLeastEveryMs = 500;
    bool drawn_ = false;
    uint64_t drawn_at_ = 0;
    frontend::Layout layout_;
    std::string message_, notice_;
};

}  // namespace window
