/*
 * Keeps a box collider's size and adds it to the description its base class writes.
 */
#include "physics/BoxCollider.h"

#include "core/FloatText.h"

#include <nlohmann/json.hpp>

namespace platform {

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center, bool isTrigger)
    : Collider(center, isTrigger), m_Size(size) {}

void BoxCollider::SetSize(const glm::vec3& size) {
    m_Size = size;
    // Marks an existing body as outdated; before the first enabling there is none to mark.
    ShapeChanged();
}

void BoxCollider::Describe(nlohmann::ordered_json& out) const {
    Collider::Describe(out);
    out["size"] = {ShortestDouble(m_Size.x), ShortestDouble(m_Size.y), ShortestDouble(m_Size.z)};
}

} // namespace platform
