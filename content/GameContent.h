#pragma once

namespace platform {
class AutomationSession;
class Engine;
}

namespace content {

// Registers the game's scenes, templates and tables with the engine.
void RegisterContent(platform::Engine& engine);
// The scene the program starts in.
const char* FirstSceneName();
// The game's own automation commands and status.
void RegisterAutomation(platform::AutomationSession& session);

} // namespace content
