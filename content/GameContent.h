#pragma once

#include "content/run/PowerupKinds.h"

#include <span>

namespace platform {
class AutomationSession;
class Engine;
}

namespace content {

// Registers the game's scenes, templates and tables with the engine, with the power-ups of `powerups`
// (kept by the caller for the engine's life).
void RegisterContent(platform::Engine& engine, std::span<const PowerupKind> powerups = PowerupKinds());
// The layer names and shader values that the game's code, its content and the shaders share. Part of
// RegisterContent; tests that build their own scenes call it too (after adding a renderer, if any).
void NameEngineValues(platform::Engine& engine);
// The scene the program starts in.
const char* FirstSceneName();
// The game's own automation commands and status, over the power-ups of `powerups` (the ones the
// content was registered with).
void RegisterAutomation(platform::AutomationSession& session, std::span<const PowerupKind> powerups = PowerupKinds());

} // namespace content
