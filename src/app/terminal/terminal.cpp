#include "app/terminal/terminal.h"

#include <cstdio>

namespace app {

int play_in_terminal(const GameOptions&) {
    std::fprintf(stderr, "throttle: the terminal front end is not built yet; try `throttle console`\n");
    return 1;
}

}  // namespace app
