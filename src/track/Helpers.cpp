/*
 * Puts the renderers of an object tree on a given layer, and builds character previews on top of
 * that.
 */
#include "track/Helpers.h"

#include "character/Character.h"
#include "platform/core/Engine.h"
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
    // One pass for each renderer type, as the search goes by type; an object that carries both is
    // just set twice.
    MoveRenderers<platform::MeshRenderer>(root, layer);
    MoveRenderers<platform::ParticleRenderer>(root, layer);
}

platform::SceneObject& Helpers::ShowCharacter(const Character& character, platform::SceneObject* parent, int layer) {
    platform::SceneObject& made = character.GetEngine().Copy(character.Owner(), parent);
    SetRendererLayerRecursive(made, layer);
    // This is a world rotation, so the preview faces the same way however its parent is turned; it
    // replaces the rotation copied from the template.
    made.GetTransform().SetRotation(glm::quat(glm::vec3(0.0f, glm::radians(180.0f), 0.0f)));
    return made;
}
