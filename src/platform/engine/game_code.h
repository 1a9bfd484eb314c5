#pragma once
// Runs game code (hooks, operations, routines, delayed calls) so that a fault
// inside is logged as "error: Class.what: message" and only that call is
// abandoned, as a script error is in an engine. It also knows when game code
// runs, or a frame's passes are under way: structural changes (destroys,
// loads, freeing finished routines) then wait for a fixed point.

#include <exception>
#include <string_view>

namespace engine {

class Component;
class Log;

class GameCode {
public:
    explicit GameCode(Log& log) : log_(log) {}

    // Runs f; returns whether it completed.
    template <class F>
    bool run(const Component& c, std::string_view what, F&& f) {
        Running running(*this);
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            fault(c, what, e.what());
        } catch (...) {
            fault(c, what, "unknown fault");
        }
        return false;
    }
    void fault(const Component& c, std::string_view what, std::string_view message);

    // Marks game code as running for as long as it lives.
    class Running {
    public:
        explicit Running(GameCode& code) : code_(code) { ++code_.depth_; }
        ~Running() { --code_.depth_; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        GameCode& code_;
    };

    bool running() const { return depth_ > 0; }
    void set_in_frame(bool in_frame) { in_frame_ = in_frame; }
    // Inside a frame's passes or inside game code: changes wait.
    bool deferring() const { return in_frame_ || depth_ > 0; }

private:
    Log& log_;
    int depth_ = 0;
    bool in_frame_ = false;
};

}  // namespace engine
