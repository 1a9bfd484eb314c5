/*
 * Moves the centred entry and reports the move to listeners on a later on_update. Drags, steps and
 * requested moves all go through settle_on, which checks the index, stores it and sets moving_.
 * Several moves before one update therefore bring a single round of calls.
 */
#include "platform/kits/circular_scroll_list.h"

#include "platform/engine/errors.h"
#include "platform/engine/world_api.h"

namespace kits {

void CircularScrollList::describe(engine::ClassBuilder<CircularScrollList>& b) {
    b.field("captions", &CircularScrollList::captions);
    b.field("centred", &CircularScrollList::centred);
    b.field("wrap", &CircularScrollList::wrap);
    b.field("dragEnded", &CircularScrollList::drag_ended);
    b.field("onMovementEnd", &CircularScrollList::on_movement_end);
    b.op("MoveTo", &CircularScrollList::move_to);
    b.op("StepLeft", &CircularScrollList::step_left);
    b.op("StepRight", &CircularScrollList::step_right);
}

std::optional<int32_t> CircularScrollList::centred_content() const {
    if (centred < 0 || centred >= entry_count()) return std::nullopt;
    return centred;
}

void CircularScrollList::on_create() {
    // A bad starting index is only logged and stays in place; an empty list passes silently.
    if (!captions.empty() && !centred_content())
        log().error("CircularScrollList: " + game_object().path() + " starts on entry " + std::to_string(centred) +
                    " of " + std::to_string(entry_count()));
}

int32_t CircularScrollList::stepped(int32_t steps) const {
    const int64_t n = entry_count();
    if (n == 0) return centred;
    // Summed in 64 bits so that a large step count cannot overflow.
    int64_t e = static_cast<int64_t>(centred) + steps;
    // The remainder keeps the sign of e, hence the added n: with 5 entries, one step left from 0
    // gives (-1 + 5) % 5 = 4.
    if (wrap) return static_cast<int32_t>(((e % n) + n) % n);
    return static_cast<int32_t>(e < 0 ? 0 : (e >= n ? n - 1 : e));
}

void CircularScrollList::settle_on(int32_t entry) {
    if (entry < 0 || entry >= entry_count())
        throw engine::ScriptError("the list has no entry " + std::to_string(entry) + " (it has " +
                                  std::to_string(entry_count()) + ")");
    centred = entry;
    moving_ = true;
}

void CircularScrollList::drag_to(int32_t entry) {
    // Throws before drag_ended is touched, so a rejected drag leaves the flag as it was.
    settle_on(entry);
    drag_ended = true;
}

void CircularScrollList::drag_by(int32_t steps) {
    if (entry_count() == 0) return;
    drag_to(stepped(steps));
}

void CircularScrollList::move_to(int32_t entry) {
    // An out-of-range centred fails the second test, so asking for that same index still throws in
    // settle_on.
    if (entry == centred && centred_content()) return;  // already there: nothing moves
    settle_on(entry);
}

void CircularScrollList::step_left() {
    if (entry_count() > 0) settle_on(stepped(-1));
}

void CircularScrollList::step_right() {
    if (entry_count() > 0) settle_on(stepped(1));
}

void CircularScrollList::on_update() {
    if (!moving_) return;
    // Cleared before the calls, so a listener that moves the list gets another round next update.
    moving_ = false;
    // A listener may change the scene: walk a copy.
    std::vector<engine::Binding> listeners = on_movement_end;
    for (const auto& b : listeners) world().invoke(b);
}

void CircularScrollList::describe_into(nlohmann::ordered_json& o) const {
    o["list"] = {{"captions", captions}, {"centred", centred}, {"dragEnded", drag_ended}};
}

THROTTLE_COMPONENT(CircularScrollList)

}  // namespace kits
