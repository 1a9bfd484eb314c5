#pragma once
// Never stuck for good: a player who keeps losing the level in progress meets
// a field on worse days. After each loss in a row there, the computer riders'
// form of the day is drawn a step lower, down to a floor, until a win there
// sets it back. The riders, their bikes and top speeds stay what the level's
// table says; only the day they are having changes. Steps and floor are in
// docs/racing.md.

#include <cstdint>

#include "platform/store/preference_store.h"

namespace race {

inline constexpr float kFormStep = 0.025f;  // of the riders' pace, a loss in a row
inline constexpr float kFormFloor = 0.15f;  // the most it is drawn lower: six losses

// A race of `level` ended; counted only at the level in progress.
void count_level_result(store::PreferenceStore& store, int32_t level, bool won);
// How much lower the field's form is drawn for a race of `level`.
float form_drop(const store::PreferenceStore& store, int32_t level);

}  // namespace race
