/*
 * Takes the object's angles once at start, then turns its own copy and writes it back each frame.
 */
#include "track/Rotate.h"

#include "platform/core/Transform.h"

namespace {

constexpr float k_DegreesPerSecond = 100.0f;

} // namespace

void Rotate::OnStart() { angle = GetTransform().EulerAngles(); }

void Rotate::OnFrame() {
    angle.y += DeltaTime() * k_DegreesPerSecond;
    GetTransform().SetEulerAngles(angle);
}
