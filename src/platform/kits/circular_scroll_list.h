#pragma once
// A circular scrolling list: entries in a ring, one of them centred. The
// player drags it and lets go; it snaps to an entry, raises its drag-ended
// flag (which the screen clears once it has handled it) and, in the frame
// after the movement, calls its movement-end listeners.
//
// Entry i shows content number i. Screens read the centred content number;
// front ends draw the captions and scroll by one entry as a drag would.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace kits {

class CircularScrollList : public engine::Component {
    THROTTLE_CLASS(CircularScrollList)
public:
    static void describe(engine::ClassBuilder<CircularScrollList>& b);

    std::vector<std::string> captions;  // one per entry; the entry count
    int32_t centred = 0;                // entry centred at start
    bool wrap = true;                   // stepping past an end comes round to the other
    bool drag_ended = false;             // set when a drag ends; the screen clears it
    std::vector<engine::Binding> on_movement_end;

    int32_t entry_count() const { return static_cast<int32_t>(captions.size()); }
    // The centred entry's content number; none while the list is empty.
    std::optional<int32_t> centred_content() const;
    bool has_centred() const { return centred_content().has_value(); }

    // The player drags and lets go with `entry` centred. Throws ScriptError
    // for an entry the list does not have.
    void drag_to(int32_t entry);
    // The player drags by `steps` entries (negative: to the left).
    void drag_by(int32_t steps);
    // Moves without a drag (a screen asking for an entry); an entry outside
    // the list is a fault.
    void move_to(int32_t entry);
    void step_left();
    void step_right();

    void on_create() override;
    void on_update() override;
    void describe_into(nlohmann::ordered_json& object) const override;

private:
    int32_t stepped(int32_t steps) const;
    void settle_on(int32_t entry);
    bool moving_ = false;  // a movement ended this frame; listeners hear next frame
};

}  // namespace kits
