// frame, wait, time, scene, scenes, load
#include <cmath>

#include "app/console/console.h"
#include "platform/engine/field_json.h"
#include "platform/engine/scene_builder.h"
#include "platform/engine/world.h"

namespace app {
namespace {

// Without an argument one frame runs. `frame 0` is accepted and runs none, while a negative count
// is refused.
Reply frame(Console& c, const Args& a) {
    int64_t n = 1;
    if (a.size() > 1) return Reply::fail("usage: frame [N]");
    if (a.size() == 1) {
        auto v = token_int(a[0]);
        if (!v || *v < 0) return Reply::fail("frame takes a whole number of frames");
        n = *v;
    }
    c.run_frames(n);
    return Reply::done();
}

// Turns seconds into whole frames, rounding up so that the wait is not cut short: 0.01 s at 60 fps
// is 0.6 of a frame and runs one. `wait 0` runs none.
Reply wait(Console& c, const Args& a) {
    if (a.size() != 1) return Reply::fail("usage: wait S");
    auto s = token_number(a[0]);
    // The upper limit also bounds the conversion to a frame count: a million seconds at 60 fps is
    // 60 million frames, far inside 64 bits.
    if (!s || *s < 0 || *s > 1e6) return Reply::fail("wait takes a number of seconds");
    // A hair of slack so 4 s at 60 fps is 240 frames, not 241.
    c.run_frames(static_cast<int64_t>(std::ceil(*s * c.world().fps() - 1e-6)));
    return Reply::done();
}

Reply time(Console& c, const Args& a) {
    if (!a.empty()) return Reply::fail("usage: time");
    // Only reads the clocks. No frame runs, so asking twice in a row gives the same frame number.
    auto& w = c.world();
    return Reply::with({{"frame", w.frame_count()},
                        {"real", engine::double_json(w.real_time())},
                        {"game", engine::double_json(w.game_time())},
                        {"scale", engine::float_json(w.time_scale())}});
}

Reply scene(Console& c, const Args& a) {
    if (!a.empty()) return Reply::fail("usage: scene");
    return Reply::with(c.world().scene_name());
}

Reply scenes(Console& c, const Args& a) {
    if (!a.empty()) return Reply::fail("usage: scenes");
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    const auto& catalog = c.world().catalog();
    for (const auto& name : catalog.all_scenes()) {
        // The catalog can list a scene that has no build index. Such a scene is still reported,
        // with null for `build`.
        auto build = catalog.build_index(name);
        out.push_back({{"name", name}, {"build", build ? nlohmann::ordered_json(*build) : nlohmann::ordered_json(nullptr)}});
    }
    return Reply::with(out);
}

Reply load(Console& c, const Args& a) {
    if (a.size() != 1) return Reply::fail("usage: load NAME or load #N");
    std::string name = a[0].is_string ? a[0].str : a[0].text;
    // Only a bare token is read as an index, so a scene whose name begins with "#" can still be
    // loaded by quoting it. A lone "#" has no digits and is treated as a name.
    if (!a[0].is_string && name.size() > 1 && name[0] == '#') {
        // Wraps what follows the "#" in a token of its own so that the usual integer parsing
        // applies: "#2" becomes "2". Text that is no integer and an index with no scene end in the
        // same failure.
        Token digits{name.substr(1), false, {}};
        auto n = token_int(digits);
        auto scene = n ? c.world().catalog().build_scene(*n) : std::nullopt;
        if (!scene) return Reply::fail("no build scene " + json_quoted(name));
        // From here on an index and a name follow the same path.
        name = *scene;
    }
    // An unknown name is refused before the switch begins, so the current scene stays.
    if (!c.world().catalog().has_scene(name)) return Reply::fail("no scene named " + json_quoted(name));
    try {
        c.world().switch_scene_now(name);
    } catch (const engine::SceneError& e) {
        // A scene that is known may still fail to build. That error becomes a failed reply
        // carrying its message, while other exceptions pass through.
        return Reply::fail(e.what());
    }
    return Reply::done();
}

ConsoleCommand frame_cmd("frame", frame);
ConsoleCommand wait_cmd("wait", wait);
ConsoleCommand time_cmd("time", time);
ConsoleCommand scene_cmd("scene", scene);
ConsoleCommand scenes_cmd("scenes", scenes);
ConsoleCommand load_cmd("load", load, true);

}  // namespace
}  // namespace app
