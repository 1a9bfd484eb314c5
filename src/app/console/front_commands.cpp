// hold, release, and full-screen ads as a front end presents them: what a
// session recorded at the terminal (throttle --record) needs to play again.
#include <map>
#include <string>

#include "app/console/console.h"
#include "app/console/front_end_state.h"
#include "platform/engine/world.h"

namespace app {
namespace {

Reply hold(Console& c, const Args& a) {
    if (a.size() != 1) return Reply::fail("usage: hold NAME");
    auto& holds = c.world().service<FrontEndState>().holds;
    if (!holds.count(a[0].text)) holds.emplace(a[0].text, c.world().hold_time(a[0].text));
    return Reply::done();
}

Reply release(Console& c, const Args& a) {
    if (a.size() != 1) return Reply::fail("usage: release NAME");
    auto& holds = c.world().service<FrontEndState>().holds;
    if (holds.erase(a[0].text) == 0) return Reply::fail("no hold named " + json_quoted(a[0].text));
    return Reply::done();
}

ConsoleCommand hold_cmd("hold", hold);
ConsoleCommand release_cmd("release", release);

}  // namespace
}  // namespace app
