/*
 * Turns the arguments into one CommandLine. Options are bound by reference to the fields of a
 * local result, so parsing fills it in directly, and the subcommand that was seen then picks the
 * front end. Validators answer with an empty string to accept a value and with the complaint to
 * refuse it. Help and refused options both arrive as a CLI::ParseError and leave through exit_now,
 * which a caller has to look at before using the rest, as the other fields may be half filled.
 */
#include "app/command_line.h"

#include <charconv>
#include <string>

#include <CLI/CLI.hpp>

namespace app {

namespace {

// A whole number that fits the seed: no sign, no fraction, nothing after it.
const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        // from_chars into an unsigned type refuses a sign and reports overflow, so
        // 18446744073709551616 fails by its error code. For 1.5 it succeeds but stops at the
        // point, which only the comparison with the end of the text catches.
        uint64_t n = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), n);
        if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return {};
        return "takes a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not " + text;
    },
    "N");

// A path or a name given as "" would fall back to a default the player never
// asked for (the store: the player's own progress), so it is refused.
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "takes a value, not an empty one" : ""; }, "");

// The options every way of playing takes; `command` is the program or one of its subcommands.
void add_game_options(CLI::App& command, GameOptions& o) {
    command
        .add_option("--store", o.store_path,
                    "the preference store file; :memory: keeps it in memory only (default: the player's own)")
        ->check(kNotEmpty)
        ->type_name("PATH");
    // The emptied description keeps the validator's own wording out of the help line, where the
    // type name N and the text already give the range.
    command.add_option("--fps", o.fps, "frames per second of the frame clock, 1 to 1000 (default 60)")
        ->check(CLI::Range(1, 1000).description(""))
        ->type_name("N");
    command.add_option("--seed", o.seed, "seed of the game's random generator (default: from the clock)")
        ->check(kWholeNumber.description(""))
        ->type_name("N");
    command.add_option("--scene", o.scene, "start in this scene instead of the first")
        ->check(kNotEmpty)
        ->type_name("NAME");
    command
        .add_option("--time-trial", o.time_trial,
                    "start in the time trial of TRACK (its name, \"Mountain Circuit\", or its scene's, Track03), a track "
                    "the career has reached")
        ->check(kNotEmpty)
        ->type_name("TRACK");
    // The value is kept as text under the name without its dashes. The check holds a reference to
    // the list's element and runs only during the parse, so the list must live until then.
    for (const ServiceOption& s : service_options())
        command
            .add_option_function<std::string>(
                std::string("--") + s.name, [&o, name = s.name](const std::string& v) { o.extra[name] = v; }, s.help)
            ->check(CLI::Validator(
                [&s](std::string& v) { return s.accepts(v) ? std::string() : std::string("takes ") + s.expects; }, ""))
            ->type_name(s.value);
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CommandLine line;
    CLI::App cli{"Throttle: a motorbike racing game. With no command it plays in this terminal.", "throttle"};
    // An option given twice takes its last value, so a command line can be extended by appending.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    add_game_options(cli, line.game);
    cli.add_option("--record", line.game.record, "write the session to FILE as console lines the console plays again")
        ->check(kNotEmpty)
        ->type_name("FILE");

    CLI::App* console = cli.add_subcommand("console", "the automation interface: one command a line on standard input");
    // The same fields are bound again for the subcommand, so that throttle --fps 30 console and
    // throttle console --fps 30 both set the same value.
    add_game_options(*console, line.game);

    CLI::App* window = cli.add_subcommand("window", "plays in a desktop window");
    add_game_options(*window, line.game);
    window->add_flag("--console", line.window_console, "also read console commands from standard input");
    window->add_option("--record", line.game.record, "write the session to FILE as console lines the console plays again")
        ->type_name("FILE");

    CLI::App* ghost = cli.add_subcommand("ghost", "ghost files: a best lap to race on another store");
    // Exactly one of export and import must follow, which is why a false ghost.import further down
    // can be read as export.
    ghost->require_subcommand(1);
    CLI::App* ghost_export = ghost->add_subcommand("export", "writes the stored ghost of TRACK (its name or its scene's) to FILE");
    ghost_export->add_option("TRACK", line.ghost.track, "the track")->required()->check(kNotEmpty);
    ghost_export->add_option("FILE", line.ghost.file, "the ghost file to write")->required()->check(kNotEmpty);
    CLI::App* ghost_import = ghost->add_subcommand("import", "stores the ghost in FILE as its track's ghost");
    ghost_import->add_option("FILE", line.ghost.file, "the ghost file to read")->required()->check(kNotEmpty);
    for (CLI::App* c : {ghost_export, ghost_import})
        c->add_option("--store", line.game.store_path, "the preference store file (default: the player's own)")
            ->check(kNotEmpty)
            ->type_name("PATH");

    // No subcommand at all is allowed and leaves front_end at Terminal; at most one means the
    // choices below cannot overwrite each other.
    cli.require_subcommand(0, 1);
    cli.failure_message([](const CLI::App*, const CLI::Error& e) {
        return std::string("throttle: ") + e.what() + "\n(throttle --help lists the options)\n";
    });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The library has its own nonzero code for each kind of error; they are all folded into 2,
        // and only a request for help gives 0. exit also prints the message, on out for help and
        // on err for a refusal.
        line.exit_now = cli.exit(e, out, err) == 0 ? 0 : 2;
        return line;
    }
    if (console->parsed()) line.front_end = FrontEnd::Console;
    if (window->parsed()) line.front_end = FrontEnd::Window;
    if (ghost->parsed()) {
        line.front_end = FrontEnd::GhostFile;
        line.ghost.import = ghost_import->parsed();
    }
    return line;
}

}  // namespace app
