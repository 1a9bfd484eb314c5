/*
 * Takes a command line of text to its one reply line. handle splits the line into tokens, looks
 * the first one up among this console's own commands and then in the table shared by the whole
 * program, runs it with the rest as arguments, and formats the Reply. run does this for a stream
 * until it ends or a stop signal comes. The remaining methods are tools for commands: they turn
 * tokens into values and written names into live objects, and explain a failure through `error` or
 * `why` instead of throwing.
 */
#include "app/console/console.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>

#include "app/console/front_end_state.h"
#include "app/stop_signals.h"
#include "platform/engine/field_json.h"
#include "platform/engine/world.h"

namespace app {

namespace {
struct CommandEntry {
    CommandFn fn;
    bool runs_game_code;
};
// Built on the first call, so the table exists for whichever ConsoleCommand is constructed first,
// even before main, where the order between source files is not fixed.
std::map<std::string, CommandEntry, std::less<>>& command_table() {
    static std::map<std::string, CommandEntry, std::less<>> table;
    return table;
}
}  // namespace

ConsoleCommand::ConsoleCommand(const char* name, CommandFn fn, bool runs_game_code) {
    command_table()[name] = {fn, runs_game_code};
}

// A failure returns an empty list, but so does a blank line: callers must test `error`, which is
// not cleared here, to tell them apart.
std::vector<Token> tokenize(std::string_view line, std::string& error) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            // A backslash skips the character after it, so the inner quote of "a\"b" does not end
            // the string. A line that ends in a backslash takes j one past the size, hence the >=
            // below.
            size_t j = i + 1;
            while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
            if (j >= line.size()) {
                error = "unterminated string";
                return {};
            }
            t.text = std::string(line.substr(i, j - i + 1));
            // Strings follow JSON's rules: an unknown escape such as \q or a raw tab between the
            // quotes is refused.
            auto parsed = nlohmann::ordered_json::parse(t.text, nullptr, false);
            if (parsed.is_discarded() || !parsed.is_string()) {
                error = "bad string literal " + json_quoted(t.text);
                return {};
            }
            t.is_string = true;
            t.str = parsed.get<std::string>();
            i = j + 1;
            // Without this, "a"b would pass as two tokens. A quote inside a bare word has no
            // special meaning: a"b is one token.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                error = "expected a space after a string";
                return {};
            }
        } else {
            size_t j = line.find_first_of(" \t", i);
            if (j == std::string_view::npos) j = line.size();
            t.text = std::string(line.substr(i, j - i));
            i = j;
        }
        out.push_back(std::move(t));
    }
    return out;
}

namespace {
// The last word on a reply being one line: a control byte that reached an
// error message some other way is written as its JSON escape.
std::string one_line(const std::string& message) {
    std::string out;
    for (const char c : message) {
        // Where char is signed, the bytes of a non-ASCII letter are negative and would count as
        // control bytes without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else {
            const std::string escaped = json_quoted(std::string_view(&c, 1));
            out += escaped.substr(1, escaped.size() - 2);
        }
    }
    return out;
}
}  // namespace

std::optional<int32_t> token_int(const Token& t) {
    if (t.is_string) return std::nullopt;
    int32_t v = 0;
    auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    if (r.ec != std::errc() || r.ptr != t.text.data() + t.text.size()) return std::nullopt;
    return v;
}

std::optional<double> token_number(const Token& t) {
    if (t.is_string || t.text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(t.text.c_str(), &end);
    // strtod also reads inf and nan and turns 1e999 into infinity; none of these can be written as
    // a JSON number, so they are refused.
    if (end != t.text.c_str() + t.text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The order decides the type: 5 becomes an integer, 5.0 a floating-point number, and "5" in quotes
// stays a string. An integer too big for 64 bits, such as 9223372036854775808, falls through to
// floating point.
nlohmann::ordered_json token_json(const Token& t) {
    if (t.is_string) return t.str;
    if (auto b = token_bool(t)) return *b;
    int64_t i = 0;
    auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), i);
    if (r.ec == std::errc() && r.ptr == t.text.data() + t.text.size()) return i;
    if (auto d = token_number(t)) return *d;
    return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
}

std::optional<bool> token_bool(const Token& t) {
    if (t.is_string) return std::nullopt;
    if (t.text == "true") return true;
    if (t.text == "false") return false;
    return std::nullopt;
}

Console::Console(Game& game) : game_(game) { world().add_service<FrontEndState>(); }

void Console::add_command(std::string name, std::function<Reply(const Args&)> fn) {
    own_commands_.emplace_back(std::move(name), std::move(fn));
}

std::optional<std::string> Console::handle(const std::string& raw) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    // Tested before the quit check, so blank and comment lines get no reply even after the game
    // has ended.
    if (first == std::string::npos || line[first] == '#') return std::nullopt;

    // The game has ended, but the input goes on: every line still gets its one reply.
    if (world().quit_requested()) return "error the game has quit";
    std::string error;
    Args tokens = tokenize(line, error);
    if (!error.empty()) return "error " + one_line(error);
    if (tokens.empty()) return std::nullopt;
    // Points into own_commands_, so a handler must not call add_command while it runs: the vector
    // could move the function being executed. The search does not stop at a match, so the last
    // command added under a name wins, and it also hides one of that name in the table.
    const std::function<Reply(const Args&)>* own = nullptr;
    for (const auto& [name, fn] : own_commands_)
        if (!tokens[0].is_string && name == tokens[0].text) own = &fn;
    auto& table = command_table();
    auto it = table.find(tokens[0].text);
    if (!own && (tokens[0].is_string || it == table.end())) return "error unknown command: " + json_quoted(tokens[0].text);
    Args args(tokens.begin() + 1, tokens.end());

    Reply reply;
    try {
        reply = own ? (*own)(args) : it->second.fn(*this, args);
    } catch (const std::exception& e) {
        reply = Reply::fail(e.what());
    }
    // Reached after a failed or throwing command too, since it may have changed the game before it
    // gave up. Destroyed objects are flushed first, so that any store write this causes falls into
    // the same commit.
    if (!own && it->second.runs_game_code) {
        world().flush_destroyed();
        game_.store().commit();
    }
    if (!reply.ok) return "error " + one_line(reply.error);
    // Invalid UTF-8 is replaced because dump would otherwise throw, and out here nothing would
    // turn that into a reply.
    if (reply.value) return "ok " + reply.value->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return "ok";
}

int Console::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!stop_signal() && std::getline(in, line)) {
        // Flushed after each reply, so a program that waits for the answer before sending its next
        // command is not left hanging.
        if (auto reply = handle(line)) out << *reply << '\n' << std::flush;
    }
    return 0;
}

void Console::run_frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) world().frame();
}

engine::Component* Console::component(std::string_view written, std::string& why) {
    int index = 0;
    std::string_view name = written;
    if (size_t hash = written.find('#'); hash != std::string_view::npos) {
        name = written.substr(0, hash);
        std::string_view digits = written.substr(hash + 1);
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // from_chars accepts a minus sign for an int, so Class#-1 needs the separate test. Numbers
        // start at 0, which is also what a bare Class means.
        if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || index < 0) {
            why = "bad instance number in " + json_quoted(written);
            return nullptr;
        }
    }
    const engine::ClassInfo* cls = engine::ClassTable::instance().find(name);
    if (!cls) {
        why = "unknown class " + json_quoted(name);
        return nullptr;
    }
    engine::Component* c = world().find_component(*cls, index);
    if (!c) why = "no live " + json_quoted(written);
    return c;
}

engine::Object* Console::target(std::string_view written, std::string& why) {
    // "UIManager.BikesImages[1]" splits into the head "UIManager" and the field path
    // "BikesImages[1]"; an instance number stays with the head. If the head names a known class it
    // is read as one, and a scene object is looked up only otherwise.
    std::string_view head = written.substr(0, written.find_first_of(".["));
    std::string_view cls = head.substr(0, head.find('#'));
    if (engine::ClassTable::instance().find(cls)) {
        engine::Component* c = component(head, why);
        if (!c) return nullptr;
        if (head.size() == written.size()) return &c->game_object();
        std::string_view path = written.substr(head.size());
        if (path.front() == '.') path.remove_prefix(1);
        engine::RefCapture capture;
        if (!engine::visit_path(*c, engine::split_field_path(path), capture, why)) return nullptr;
        if (!capture.was_ref) {
            why = json_quoted(written) + " is not a reference";
            return nullptr;
        }
        if (!capture.target) why = json_quoted(written) + " is empty";
        return capture.target;
    }
    engine::GameObject* o = world().find(written);
    if (!o) why = "no object " + json_quoted(written);
    return o;
}

engine::GameObject* Console::target_object(std::string_view written, std::string& why) {
    engine::Object* t = target(written, why);
    if (!t) return nullptr;
    if (auto* o = dynamic_cast<engine::GameObject*>(t)) return o;
    // A reference to a component stands for the object that carries it.
    if (auto* c = dynamic_cast<engine::Component*>(t)) return &c->game_object();
    why = json_quoted(written) + " is not a scene object";
    return nullptr;
}

bool Console::to_arg(const Token& t, const engine::OpInfo& op, engine::Arg& out, std::string& why) {
    if (op.arg == engine::ArgKind::None) {
        why = op.name + " takes no argument";
        return false;
    }
    nlohmann::ordered_json value = token_json(t);
    if (op.arg == engine::ArgKind::Object) {
        if (t.is_string || t.text.size() < 2 || t.text[0] != '@') {
            why = op.name + " takes @TARGET";
            return false;
        }
        // The path goes on without its @, and the conversion resolves it through `find`, so an
        // argument may be written in every form that target accepts.
        value = t.text.substr(1);
    }
    auto find = [&](const std::string& path, std::string& w) { return target(path, w); };
    if (engine::arg_from_json(op, value, find, out, why)) return true;
    why = op.name + ": " + why;
    return false;
}

}  // namespace app
