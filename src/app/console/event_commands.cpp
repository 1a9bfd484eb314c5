// log, sounds, loads, urls, audio: what happened since the last call
#include "app/console/console.h"
#include "platform/engine/field_json.h"
#include "platform/engine/world.h"

namespace app {
namespace {

// Shared by log, sounds, loads and urls, which differ only in the list they take from the world.
// An empty list is still a value, so the answer is "ok []" and not a bare "ok".
Reply lines(const Args& a, std::vector<std::string> got) {
    if (!a.empty()) return Reply::fail("takes no arguments");
    return Reply::with(nlohmann::ordered_json(std::move(got)));
}

Reply log(Console& c, const Args& a) { return lines(a, c.world().log().take()); }
Reply sounds(Console& c, const Args& a) { return lines(a, c.world().audio().take_played()); }
Reply loads(Console& c, const Args& a) { return lines(a, c.world().take_loads()); }
Reply urls(Console& c, const Args& a) { return lines(a, c.world().take_urls()); }

Reply audio(Console& c, const Args& a) {
    if (!a.empty()) return Reply::fail("usage: audio");
    // This reads the current state through a const reference, so asking changes nothing.
    const auto& au = c.world().audio();
    return Reply::with({{"paused", au.paused}, {"masterVolume", engine::float_json(au.master_volume)}});
}

// None of these five sets runs_game_code, so no store commit follows them.
ConsoleCommand log_cmd("log", log);
ConsoleCommand sounds_cmd("sounds", sounds);
ConsoleCommand loads_cmd("loads", loads);
ConsoleCommand urls_cmd("urls", urls);
ConsoleCommand audio_cmd("audio", audio);

}  // namespace
}  // namespace app
