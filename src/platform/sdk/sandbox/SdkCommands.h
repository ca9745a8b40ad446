#pragma once

#include <vector>

namespace platform {

class AutomationSession;
class SandboxKeys;
class SandboxNetwork;

// The automation commands that script the sandbox SDKs: `sdk KEY VALUE` sets a key of one of the
// families ("ads.load nofill"), `sdk` alone lists every key with the values it takes and its value
// now, and `network online|offline` switches the sandbox network. The families must outlive the session.
void RegisterSdkCommands(AutomationSession& session, SandboxNetwork* network, std::vector<SandboxKeys*> families);

} // namespace platform
