#pragma once

#include "physics/Collider.h"

namespace platform {

// A box collider: `size` is the full length of each side in local space, centred on `Center()`.
class BoxCollider final : public Collider {
    PLATFORM_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f), bool isTrigger = false);

    Shape GetShape() const override { return Shape::Box; }
    const glm::vec3& Size() const { return m_Size; }
    void SetSize(const glm::vec3& size);

    void Describe(nlohmann::ordered_json& out) const override;

private:
    glm::vec3 m_Size{1.0f};
};

} // namespace platform
