#pragma once
// The career ladder: level cards in a circular list, each "Completed",
// "In Progress" or "Locked" from the stored "UnlockedLevel". Select races
// the centred level when it is open.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/widgets.h"
#include "platform/kits/circular_scroll_list.h"

namespace menu {

class CareerManager : public engine::Component {
    THROTTLE_CLASS(CareerManager)
public:
    static void describe(engine::ClassBuilder<CareerManager>& b);

    engine::Ref<kits::CircularScrollList> scroller;
    std::vector<engine::Ref<engine::GameObject>> disabled_images;
    std::vector<engine::Ref<engine::Label>> progress_text;
    engine::Ref<engine::Button> select_button;
    int32_t current_level = 0;
    int32_t in_progress_level = 0;
    engine::Ref<engine::GameObject> loading_screen;

    void on_create() override;
    void on_start() override;
    void on_update() override;

    void set_progress();
    void on_movement_end();
    void select_level();

private:
    void update_select_button();
};

}  // namespace menu
