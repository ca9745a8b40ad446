#pragma once

#include "platform/core/Ref.h"

namespace platform {
class Scene;
class SceneObject;
}

namespace content {

// The first scene: the splash that creates the music player from its template and opens the main scene.
void BuildSplash(platform::Scene& scene, platform::Ref<platform::SceneObject> musicPlayerTemplate);
// Gives the main scene's preloader object its look: a dimmed screen with the moving "Loading" text.
void BuildPreloaderOverlay(platform::SceneObject& preloader);

} // namespace content
