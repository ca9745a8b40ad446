/*
 * Ties a scene object's mesh to the code that builds frames. An enabled renderer sits in one
 * process-wide list until it is disabled, and its mesh is read through the object's holder each
 * time it is asked for, so a mesh swapped in the holder is the one drawn next.
 */
#include "render/MeshRenderer.h"

#include "core/SceneObject.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
std::vector<MeshRenderer*>& EnabledRenderers() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
}

void MeshHolder::Describe(nlohmann::ordered_json& out) const { out["mesh"] = m_Mesh ? m_Mesh->Name() : ""; }

// m_ListIndex stays at -1: the copy is not in the list until its own OnEnable, and must not claim
// the source's slot.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), m_Material(other.m_Material), m_Holder(other.m_Holder) {}

MeshRenderer& MeshRenderer::Attach(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    MeshHolder* holder = object.GetComponent<MeshHolder>();
    if (!holder) holder = &object.AddComponent<MeshHolder>();
    holder->SetMesh(std::move(mesh));
    return object.AddComponent<MeshRenderer>(std::move(material));
}

// The reference is a cache. When it yields null the owner is searched again, so a holder added
// later is still found.
MeshHolder* MeshRenderer::Holder() const {
    if (MeshHolder* holder = m_Holder.Get()) return holder;
    m_Holder = Owner().GetComponent<MeshHolder>();
    return m_Holder.Get();
}

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshHolder* holder = Holder();
    return holder ? holder->GetMesh().get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = DrawnMesh();
    if (!mesh) return {GetTransform().Position(), glm::vec3(0.0f)};
    return mesh->LocalBounds().Transformed(GetTransform().LocalToWorld());
}

const std::vector<MeshRenderer*>& MeshRenderer::AllEnabled() { return EnabledRenderers(); }

void MeshRenderer::OnEnable() {
    auto& renderers = EnabledRenderers();
    m_ListIndex = static_cast<int32_t>(renderers.size());
    renderers.push_back(this);
}

void MeshRenderer::OnDisable() {
    // Swap with the last: draw order does not depend on this list (draws are sorted).
    auto& renderers = EnabledRenderers();
    // The slot must still hold this renderer; a second disable finds the index at -1 and changes
    // nothing.
    if (m_ListIndex < 0 || static_cast<size_t>(m_ListIndex) >= renderers.size() || renderers[m_ListIndex] != this) return;
    MeshRenderer* last = renderers.back();
    renderers[static_cast<size_t>(m_ListIndex)] = last;
    // Removing A from [A, B, C] leaves [C, B], with C's index now 0. The reset to -1 comes last
    // because `last` may be this renderer.
    last->m_ListIndex = m_ListIndex;
    renderers.pop_back();
    m_ListIndex = -1;
}

void MeshRenderer::Describe(nlohmann::ordered_json& out) const {
    const Mesh* mesh = DrawnMesh();
    out["mesh"] = mesh ? mesh->Name() : "";
    out["material"] = m_Material ? m_Material->Name() : "";
}

} // namespace platform
