#pragma once
// The game's sound for the page: the same clips, cues and mix as the
// window's, handed to the page's Web Audio as float samples when it asks. Made
// on the first touch (a browser lets a page sound only after one); told the
// world once a page tick.

#include <cstdint>
#include <vector>

#include "app/sound/sample_mixer.h"
#include "app/sound/sound_bank.h"
#include "app/sound/sound_director.h"

namespace engine { class WorldApi; }

namespace web {

class PageSound {
public:
    PageSound() : director_(bank_), mixer_(bank_) {}

    void update(engine::WorldApi& world) { mixer_.play(director_.update(world)); }
    // The next `frames` frames at sound::kRate as two planes, the left's then
    // the right's, -1..1: valid until the next call.
    const float* render(int frames);

private:
    sound::SoundBank bank_;
    sound::SoundDirector director_;
    sound::SampleMixer mixer_;
    std::vector<int16_t> mixed_;
    std::vector<float> planes_;
};

}  // namespace web
