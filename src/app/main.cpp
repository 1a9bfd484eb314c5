// build/throttle            plays the game in the terminal
// build/throttle console    the automation interface (see docs/console.md)
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/console/console.h"
#include "app/game.h"
#include "app/terminal/terminal.h"
#include "platform/engine/scene_builder.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool console = !args.empty() && args[0] == "console";
    if (console) args.erase(args.begin());

    app::GameOptions options;
    if (auto error = app::parse_options(args, options)) {
        std::fprintf(stderr, "throttle: %s\n", error->c_str());
        std::fprintf(stderr, "usage: throttle [console] [--store PATH] [--fps N] [--seed N] [--scene NAME]\n");
        return 2;
    }
    try {
        if (!console) return app::play_in_terminal(options);
        app::Game game(options);
        game.world().log().set_echo(true);
        game.start();
        app::Console c(game);
        return c.run(std::cin, std::cout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "throttle: %s\n", e.what());
        return 1;
    }
}
