/*
 * Lets scene data set the renderer's material by its field name.
 */
#include "platform/engine/renderer.h"

namespace engine {

void SkinnedMeshRenderer::describe(ClassBuilder<SkinnedMeshRenderer>& b) {
    b.field("material", &SkinnedMeshRenderer::material);
}

THROTTLE_COMPONENT(SkinnedMeshRenderer)

}  // namespace engine
