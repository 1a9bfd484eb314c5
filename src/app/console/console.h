#pragma once
// The console: the game's automation interface. One command a line on standard
// input, exactly one reply line ("ok", "ok <JSON>" or "error <message>").
// Commands live in a table; each subject adds its own from its own file.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game.h"
#include "platform/engine/field_json.h"

namespace engine {
class Component;
class GameObject;
class Object;
struct Arg;
struct OpInfo;
}  // namespace engine

namespace app {

struct Token {
    std::string text;       // as typed (a string token keeps its quotes here)
    bool is_string = false;
    std::string str;        // the decoded string, for string tokens
};

struct Reply {
    bool ok = true;
    std::optional<nlohmann::ordered_json> value;
    std::string error;
    static Reply done() { return {}; }
    static Reply with(nlohmann::ordered_json v) { return {true, std::move(v), {}}; }
    static Reply fail(std::string why) { return {false, std::nullopt, std::move(why)}; }
};

class Console;
using Args = std::vector<Token>;
using CommandFn = Reply (*)(Console&, const Args& args);

// Registers a command; `runs_game_code` commands commit the store after them.
struct ConsoleCommand {
    ConsoleCommand(const char* name, CommandFn fn, bool runs_game_code = false);
};

class Console {
public:
    explicit Console(Game& game);

    // The reply line for one input line; nothing for blank and comment lines.
    std::optional<std::string> handle(const std::string& line);
    // Reads commands until the end of input, or a stop signal; returns the
    // exit code. The game's end (session_end.h) is the caller's.
    int run(std::istream& in, std::ostream& out);

    // A command of this console only (a front end's own, such as the window's `shot`).
    void add_command(std::string name, std::function<Reply(const Args&)> fn);

    Game& game() { return game_; }
    engine::World& world() { return game_.world(); }

    // ---- helpers for commands ----
    void run_frames(int64_t n);
    // "Class" or "Class#k": the k-th live instance in creation order.
    engine::Component* component(std::string_view written, std::string& why);
    // An object path, a field that refers to an object or component
    // ("GarageManager.UnlockBikeButton", "UIManager.BikesImages[1]"), or "Class".
    engine::Object* target(std::string_view written, std::string& why);
    engine::GameObject* target_object(std::string_view written, std::string& why);
    // Converts a token to an operation's argument.
    bool to_arg(const Token& t, const engine::OpInfo& op, engine::Arg& out, std::string& why);

private:
    Game& game_;
    std::vector<std::pair<std::string, std::function<Reply(const Args&)>>> own_commands_;
};

std::vector<Token> tokenize(std::string_view line, std::string& error);
using engine::json_quoted;  // for echoing what was typed in a reply
std::optional<int32_t> token_int(const Token& t);
std::optional<double> token_number(const Token& t);
std::optional<bool> token_bool(const Token& t);
// A token as the JSON value it stands for (a string, true or false, a number),
// for the conversions scene data uses too; no value when it is none of those.
nlohmann::ordered_json token_json(const Token& t);

}  // namespace app
