#pragma once

namespace platform {
class AutomationSession;
class Engine;
}

namespace content {

// Registers the game's scenes, templates and tables with the engine.
void RegisterContent(platform::Engine& engine);
// The layer names and shader values that the game's code, its content and the shaders share. Part of
// RegisterContent; tests that build their own scenes call it too (after adding a renderer, if any).
void NameEngineValues(platform::Engine& engine);
// The scene the program starts in.
const char* FirstSceneName();
// The game's own automation commands and status.
void RegisterAutomation(platform::AutomationSession& session);

} // namespace content
