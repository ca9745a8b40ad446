#pragma once

#include "content/run/PowerupKinds.h"

#include <span>

namespace platform {
class AutomationSession;
}

namespace content {

// The run's part of the automation interface: `paused` in the status, `run` while a run exists, and
// the `begin-run [SEED] [--mode normal|limited:DIST|weekly|single] [--powerup WORD]` command, which
// knows the power-ups of `kinds` by their words and names.
void RegisterRunAutomation(platform::AutomationSession& session, std::span<const PowerupKind> kinds);

} // namespace content
