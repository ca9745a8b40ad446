/*
 * Builds a scene of two objects, a bare main camera and a splash whose SplashUI is given the music
 * player template.
 */
#include "content/splash/SplashContent.h"

#include "flow/SplashUI.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace content {

void BuildSplash(platform::Scene& scene, platform::Ref<platform::SceneObject> musicPlayerTemplate) {
    scene.CreateObject("Main Camera");
    SplashUI& splash = scene.CreateObject("Splash").AddComponent<SplashUI>();
    splash.musicPlayerPrefeb = musicPlayerTemplate;
}

} // namespace content
