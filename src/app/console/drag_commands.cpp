// drag: the player drags a circular list and lets go with an entry centred
#include "app/console/console.h"
#include "platform/engine/world.h"
#include "platform/kits/circular_scroll_list.h"

namespace app {
namespace {

Reply drag(Console& c, const Args& a) {
    if (a.size() != 2) return Reply::fail("usage: drag Class.FIELD N");
    auto entry = token_int(a[1]);
    if (!entry) return Reply::fail("usage: drag Class.FIELD N");
    std::string why;
    engine::Object* target = c.target(a[0].text, why);
    if (!target) return Reply::fail(why);
    // The written name may refer to the list component itself, or to an object that carries one or
    // another component on it; the second lookup covers those.
    auto* list = dynamic_cast<kits::CircularScrollList*>(target);
    if (!list) {
        engine::GameObject* o = c.target_object(a[0].text, why);
        list = o ? o->get_component<kits::CircularScrollList>() : nullptr;
    }
    if (!list) return Reply::fail(a[0].text + " is not a circular list");
    if (!list->game_object().active_in_hierarchy() || !list->enabled())
        return Reply::fail(a[0].text + " is not active");
    // Entries count from 0, so a list of 5 takes 0 to 4.
    if (*entry < 0 || *entry >= list->entry_count())
        return Reply::fail("the list has no entry " + std::to_string(*entry) + " (it has " +
                           std::to_string(list->entry_count()) + ")");
    list->drag_to(*entry);
    return Reply::done();
}

// The true marks this as running game code, so Console::handle flushes destroyed objects and
// commits the store after the drag.
ConsoleCommand drag_cmd("drag", drag, true);

}  // namespace
}  // namespace app
