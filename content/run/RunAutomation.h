#pragma once

namespace platform {
class AutomationSession;
}

namespace content {

// The run's part of the automation interface: `run` in the status while a run exists, and the
// `begin-run [seed]` command.
void RegisterRunAutomation(platform::AutomationSession& session);

} // namespace content
