/*
 * Holds the radius as given, sign and all; setting it calls ShapeChanged, since the world re-reads
 * only colliders that moved or were marked as changed.
 */
#include "physics/SphereCollider.h"

#include "core/FloatText.h"

#include <nlohmann/json.hpp>

namespace platform {

SphereCollider::SphereCollider(float radius, const glm::vec3& center, bool isTrigger)
    : Collider(center, isTrigger), m_Radius(radius) {}

void SphereCollider::SetRadius(float radius) {
    m_Radius = radius;
    ShapeChanged();
}

void SphereCollider::Describe(nlohmann::ordered_json& out) const {
    Collider::Describe(out);
    out["radius"] = ShortestDouble(m_Radius);
}

} // namespace platform
