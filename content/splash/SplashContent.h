#pragma once

#include "platform/core/Ref.h"

namespace platform {
class Scene;
class SceneObject;
}

namespace content {

// The first scene: the splash that creates the music player from its template and opens the main scene.
void BuildSplash(platform::Scene& scene, platform::Ref<platform::SceneObject> musicPlayerTemplate);

} // namespace content
