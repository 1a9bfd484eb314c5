/*
 * Binds the ramp's records to their stored field names. They nest: RampAsset holds a Gradient,
 * whose keys are GradientKey records, so each level describes only its own fields.
 */
#include "decor/ramp_asset.h"

namespace decor {

void GradientKey::describe(engine::RecordBuilder<GradientKey>& b) {
    b.field("time", &GradientKey::time);
    b.field("color", &GradientKey::color);
    b.field("alpha", &GradientKey::alpha);
}

void Gradient::describe(engine::RecordBuilder<Gradient>& b) { b.field("keys", &Gradient::keys); }

void RampAsset::describe(engine::RecordBuilder<RampAsset>& b) {
    b.field("gradient", &RampAsset::gradient);
    b.field("size", &RampAsset::size);
    b.field("up", &RampAsset::up);
    b.field("overwriteExisting", &RampAsset::overwrite_existing);
}

}  // namespace decor
