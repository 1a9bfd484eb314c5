#pragma once
// A world's class-wide instances (instance.h): a slot for each Instance the
// game declares, numbered as the program starts. Two worlds in one process
// each have their own SoundHandler, their own race flow.

#include <cstdint>
#include <vector>

#include "platform/engine/ref.h"

namespace engine {

class ClassInstances {
public:
    // The number of the next Instance declared; the same in every world.
    static uint32_t new_key();

    RefBase get(uint32_t key) const { return key < slots_.size() ? slots_[key] : RefBase{}; }
    RefBase& slot(uint32_t key) {
        if (key >= slots_.size()) slots_.resize(key + 1);
        return slots_[key];
    }

private:
    std::vector<RefBase> slots_;
};

}  // namespace engine
