#pragma once

#include "core/Component.h"
#include "render/Mesh.h"

#include <memory>

namespace platform {

// Holds the mesh that the object's MeshRenderer draws; swapping the mesh here changes what is drawn.
class MeshHolder final : public Component {
    PLATFORM_COMPONENT(MeshHolder)
public:
    MeshHolder() = default;
    explicit MeshHolder(std::shared_ptr<Mesh> mesh) : m_Mesh(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& GetMesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }

    void Describe(nlohmann::ordered_json& out) const override;

private:
    std::shared_ptr<Mesh> m_Mesh;
};

} // namespace platform
