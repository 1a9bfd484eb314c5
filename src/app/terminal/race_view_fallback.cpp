// Until the racing framework's display door lands, scenes have no race to show.
#include "platform/racing/race_view.h"

namespace racing {
__attribute__((weak)) bool read_race_view(engine::World&, RaceView&) { return false; }
}  // namespace racing
