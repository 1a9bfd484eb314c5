// input throttle | brake | steer | mouse | touch | axis | key
#include "app/console/console.h"
#include "platform/engine/world.h"

namespace app {
namespace {

// Each branch tests word, argument count and value together before it touches the input. A wrong
// word, a missing value and a number out of range therefore all fall through to the usage text
// with nothing changed.
Reply input(Console& c, const Args& a) {
    auto& in = c.world().input();
    // Empty both for an argument that is not there and for one that is not a number, so a branch
    // tests it before reading the value. The test is on the optional, so 0 counts as a number.
    auto number = [&](size_t i) { return i < a.size() ? token_number(a[i]) : std::nullopt; };
    std::string what = a.empty() ? "" : a[0].text;
    std::string sub = a.size() > 1 ? a[1].text : "";
    if (what == "throttle" && a.size() == 2 && number(1) && *number(1) >= 0 && *number(1) <= 1) {
        in.set_throttle(static_cast<float>(*number(1)));
        // Asked for whatever the value is: "input throttle 0" asks to ride too, as do brake and
        // steer.
        in.ask_to_ride();
    } else if (what == "brake" && a.size() == 2 && number(1) && *number(1) >= 0 && *number(1) <= 1) {
        in.set_brake(static_cast<float>(*number(1)));
        in.ask_to_ride();
    } else if (what == "steer" && a.size() == 2 && number(1) && *number(1) >= -1 && *number(1) <= 1) {
        // Steer runs from -1 to 1 where throttle and brake run from 0 to 1, so -0.5 is taken here
        // and refused there.
        in.set_steer(static_cast<float>(*number(1)));
        in.ask_to_ride();
    } else if (what == "mouse" && sub == "down" && a.size() == 3 && number(2)) {
        in.mouse_down(static_cast<float>(*number(2)));
    } else if (what == "mouse" && sub == "move" && a.size() == 3 && number(2)) {
        in.mouse_move(static_cast<float>(*number(2)));
    } else if (what == "mouse" && sub == "up" && a.size() == 2) {
        in.mouse_up();
    } else if (what == "touch" && sub == "supported" && a.size() == 3 && token_bool(a[2])) {
        in.set_touch_supported(*token_bool(a[2]));
    } else if (what == "touch" && sub == "move" && a.size() == 4 && number(2) && number(3)) {
        in.touch_move(static_cast<float>(*number(2)), static_cast<float>(*number(3)));
    } else if (what == "axis" && a.size() == 3 && (a[1].is_string ? a[1].str : a[1].text).size() && number(2) &&
               *number(2) >= -1 && *number(2) <= 1) {
        std::string name = a[1].is_string ? a[1].str : a[1].text;
        // The match is exact, so "horizontal" fails with this message and not with the usage text.
        if (name != "Horizontal" && name != "Vertical") return Reply::fail("axes are Horizontal and Vertical");
        in.set_axis(name, static_cast<float>(*number(2)));
    } else if (what == "key" && a.size() == 2) {
        in.press_key(a[1].is_string ? a[1].str : a[1].text);
    } else {
        return Reply::fail(
            "usage: input throttle X | brake X | steer X | mouse down X | mouse move X | mouse up | touch supported true|false | "
            "touch move DX DY | axis NAME V | key NAME");
    }
    return Reply::done();
}

ConsoleCommand input_cmd("input", input);

}  // namespace
}  // namespace app
