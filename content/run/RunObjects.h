#pragma once

#include "platform/core/Ref.h"

namespace platform {
class Scene;
}
class ConsumableDatabase;

namespace content {

// The run's objects of the main scene: the main camera, the sky, the clouds' root, the player (the
// controller, its collider child and the drop shadow) and the track manager. The player and the track
// manager stay inactive until a run begins.
void BuildRunObjects(platform::Scene& scene, platform::Ref<ConsumableDatabase> catalogue);

} // namespace content
