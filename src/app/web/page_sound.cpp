#include "app/web/page_sound.h"

#include <algorithm>

namespace web {

const float* PageSound::render(int frames) {
    const size_t n = static_cast<size_t>(std::max(frames, 0));
    // Grown to the largest buffer the page asks for, then reused.
    if (mixed_.size() < 2 * n) {
        mixed_.resize(2 * n);
        planes_.resize(2 * n);
    }
    mixer_.render(mixed_.data(), frames);
    for (size_t i = 0; i < n; ++i) {
        planes_[i] = static_cast<float>(mixed_[2 * i]) / 32768.0f;
        planes_[n + i] = static_cast<float>(mixed_[2 * i + 1]) / 32768.0f;
    }
    return planes_.data();
}

}  // namespace web
