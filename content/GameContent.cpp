#include "content/GameContent.h"

#include "content/demo/RenderDemo.h"
#include "platform/automation/AutomationSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace content {

void RegisterContent(platform::Engine& engine) {
    // The main scene; the game's objects join it as their parts are built.
    engine.RegisterScene("Dashboard", [](platform::Scene& scene) { scene.CreateObject("Main Camera"); });
    // Not part of the game: a look at the renderer and the UI toolkit (--scene RenderDemo).
    RegisterRenderDemo(engine);
}

const char* FirstSceneName() { return "Dashboard"; }

void RegisterAutomation(platform::AutomationSession&) {}

} // namespace content
