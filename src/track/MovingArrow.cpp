#include "track/MovingArrow.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {

constexpr float k_RightEdge = 203.3f;  // local x from which the marker jumps back
constexpr float k_LeftEdge = -204.1f;  // local x it jumps back to
constexpr float k_UnitsPerSecond = 100.0f;

} // namespace

void MovingArrow::OnPhysicsStep() {
    if (!Owner().IsActiveSelf()) return;
    platform::Transform& transform = GetTransform();
    glm::vec3 position = transform.LocalPosition();
    float x = position.x;
    if (x >= k_RightEdge) x = k_LeftEdge;
    position.x = x + DeltaTime() * k_UnitsPerSecond;
    transform.SetLocalPosition(position);
}
