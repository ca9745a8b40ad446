#pragma once

#include "physics/Collider.h"

namespace platform {

// A sphere collider of `Radius()` in local space around `Center()`; the largest axis of the world
// scale scales the radius.
class SphereCollider final : public Collider {
    PLATFORM_COMPONENT(SphereCollider)
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f), bool isTrigger = false);

    Shape GetShape() const override { return Shape::Sphere; }
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);

    void Describe(nlohmann::ordered_json& out) const override;

private:
    float m_Radius = 0.5f;
};

} // namespace platform
