#pragma once

#include "character/CharacterInputController.h"
#include "platform/core/Ref.h"
#include "track/TrackManager.h"

namespace platform {
class Scene;
}
class ConsumableDatabase;

namespace content {

// What the run screen is wired to.
struct RunObjects {
    platform::Ref<TrackManager> track;
    platform::Ref<CharacterInputController> controller;
};

// The run's objects of the main scene: the main camera, the sky, the clouds' root, the player (the
// controller, its collider child and the drop shadow) and the track manager. The player and the track
// manager stay inactive until a run begins.
RunObjects BuildRunObjects(platform::Scene& scene, platform::Ref<ConsumableDatabase> catalogue);

} // namespace content
