/*
 * Reads the roster table of a scene catalog into a vector of bikes in one pass over its rows,
 * checking the speeds as it goes. The result keeps the table's order, so an index into it is the
 * bike's row number.
 */
#include "platform/racekit/bike_roster.h"

#include "platform/engine/data_table.h"
#include "platform/engine/scene_builder.h"
#include "platform/engine/scene_catalog.h"

namespace racekit {

std::vector<RosterBike> read_bike_roster(const engine::SceneCatalog& catalog) {
    const engine::DataTable& t = catalog.table(kBikeRoster);
    std::vector<RosterBike> out(t.size());
    for (size_t r = 0; r < t.size(); ++r) {
        RosterBike& b = out[r];
        b.name = t.text(r, "name");
        b.price = t.integer(r, "price");
        b.owned = t.integer(r, "owned") != 0;
        b.speed = t.integer(r, "speed");
        b.braking = t.integer(r, "braking");
        b.handling = t.integer(r, "handling");
        b.torque = t.integer(r, "torque");
        b.max_speed = t.integer(r, "max_speed");
        b.max_braking = t.integer(r, "max_braking");
        b.max_handling = t.integer(r, "max_handling");
        b.max_torque = t.integer(r, "max_torque");
        b.speed_step = t.integer(r, "speed_step");
        b.braking_step = t.integer(r, "braking_step");
        b.handling_step = t.integer(r, "handling_step");
        b.torque_step = t.integer(r, "torque_step");
        // Speeds must rise strictly: 100, 120, 120 fails at row 2. The bike before is already
        // filled in because rows are read in order.
        if (r > 0 && b.speed <= out[r - 1].speed) t.fail(r, "speed", "must be faster than the bike before it");
    }
    // An empty table skips the loop, so there is no row to name.
    if (out.empty()) throw engine::SceneError(t.file() + ": the roster has no bikes");
    return out;
}

}  // namespace racekit
