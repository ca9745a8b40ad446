#include "track/Helpers.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"

#include <vector>

namespace {

template <class RendererType>
void MoveRenderers(platform::SceneObject& root, int layer) {
    std::vector<RendererType*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (RendererType* renderer : renderers) renderer->Owner().SetLayer(layer);
}

} // namespace

void Helpers::SetRendererLayerRecursive(platform::SceneObject& root, int layer) {
    MoveRenderers<platform::MeshRenderer>(root, layer);
    MoveRenderers<platform::ParticleRenderer>(root, layer);
}
