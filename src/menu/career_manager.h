#pragma once
// The career ladder: level cards in a circular list, each "Completed",
// "In Progress" or "Locked" from the stored "UnlockedLevel". Select races
// the centred level when it is open.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/widgets.h"
#include "platform/kits/circular_scroll_list.h"

class CareerManager : public engine::Component {
    THROTTLE_CLASS(CareerManager)
public:
    static void describe(engine::ClassBuilder<CareerManager>& b);

    engine::Ref<kits::CircularScrollList> _Scroller;
    std::vector<engine::Ref<engine::GameObject>> DisabledImages;
    std::vector<engine::Ref<engine::Label>> ProgressText;
    engine::Ref<engine::Button> SelectButton;
    int32_t CurrentLevel = 0;
    int32_t InProgressLevel = 0;
    engine::Ref<engine::GameObject> LoadingScreen;

    void on_create() override;
    void on_start() override;
    void on_update() override;

    void SetPrgress();
    void OnMovementEnd();
    void SelectLevel();

private:
    void update_select_button();
};
