#pragma once

namespace platform {
class Scene;
class SceneObject;
}

namespace content {

// The look of what the sandbox SDKs show a player, in the game's palette: a banner strip, a
// full-screen interstitial and rewarded video with their close controls, the sign-in consent panel,
// the leaderboard screen, the store's purchase confirmation and the toasts. One object, "Sandbox
// Overlay", kept across scene loads and drawn above every screen.
platform::SceneObject& BuildSandboxOverlay(platform::Scene& scene);

} // namespace content
