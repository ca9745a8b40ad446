#pragma once

namespace platform {
class AutomationSession;
class Scene;
class SceneObject;
}

namespace content {

// The services object of the splash scene: the global services, the ads manager, the online
// leaderboard manager and the in-app purchases, set up from the build settings. They keep themselves across scene loads and
// wake before any game state.
platform::SceneObject& BuildServices(platform::Scene& scene);
// The menus' network probe, asking the build's probe address.
void BuildNetworkCheck(platform::Scene& scene);
// The services' part of the automation status: `ads`, `online`, `signedIn` and `toasts`.
void RegisterServicesAutomation(platform::AutomationSession& session);

} // namespace content
