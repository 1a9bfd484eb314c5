/*
 * Turns a fault, such as one caught in run, into a log line like "Door.Start: unknown fault".
 */
#include "platform/engine/game_code.h"

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/log.h"

namespace engine {

void GameCode::fault(const Component& c, std::string_view what, std::string_view message) {
    log_.error(c.class_name() + "." + std::string(what) + ": " + std::string(message));
}

}  // namespace engine
