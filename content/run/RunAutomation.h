#pragma once

namespace platform {
class AutomationSession;
}

namespace content {

// The run's part of the automation interface: `paused` in the status, `run` while a run exists, and
// the `begin-run [SEED] [--mode normal|limited:DIST|weekly|single]` command.
void RegisterRunAutomation(platform::AutomationSession& session);

} // namespace content
