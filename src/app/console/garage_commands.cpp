// garage advice
#include "app/console/console.h"
#include "menu/garage_manager.h"
#include "menu/upgrade_advisor.h"
#include "platform/engine/field_json.h"
#include "platform/engine/world.h"

namespace app {
namespace {

using json = nlohmann::ordered_json;

// Takes the bare word advice only; a quoted "advice" is a string token and gets the usage text.
// The advice is worked out anew on each call, and when the advisor has none the reply is an empty
// array, not a failure.
Reply garage(Console& c, const Args& a) {
    if (a.size() != 1 || a[0].is_string || a[0].text != "advice") return Reply::fail("usage: garage advice");
    menu::GarageManager* g = c.world().find_component<menu::GarageManager>();
    if (!g) return Reply::fail("no garage in this scene");
    menu::UpgradeAdvisor advisor;
    json out = json::array();
    for (const menu::UpgradeAdvice& advice : advisor.advise(c.world(), *g))
        out.push_back({{"item", advice.item},
                       {"bike", advice.bike},
                       {"track", advice.track},
                       {"lapGain", engine::float_json(advice.lap_gain)}});
    return Reply::with(out);
}

ConsoleCommand garage_cmd("garage", garage);

}  // namespace
}  // namespace app
