#pragma once

#include "core/Component.h"
#include "render/Bounds.h"
#include "render/Material.h"
#include "render/MeshHolder.h"

#include <memory>
#include <vector>

namespace platform {

class SceneObject;

// Draws the mesh of the MeshHolder on the same object with a material, for the cameras whose
// culling mask holds the object's layer.
class MeshRenderer final : public Component {
    PLATFORM_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) : m_Material(std::move(material)) {}
    MeshRenderer(const MeshRenderer& other);

    // Adds a MeshHolder with `mesh` (or sets the one there) and a MeshRenderer with `material`.
    static MeshRenderer& Attach(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }
    // The mesh drawn: the holder's, or none.
    const Mesh* DrawnMesh() const;
    // The drawn mesh's box in world space; a zero box at the object's position when there is no mesh.
    Bounds WorldBounds() const;

    // Enabled renderers in active objects; the renderer walks this list every frame.
    static const std::vector<MeshRenderer*>& AllEnabled();

    void VisitRefs(RefVisitor& visit) override { visit(m_Holder); }
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    MeshHolder* Holder() const;

    std::shared_ptr<Material> m_Material;
    mutable Ref<MeshHolder> m_Holder;
    int32_t m_ListIndex = -1;
};

} // namespace platform
