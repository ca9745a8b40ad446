#pragma once

namespace platform {

class AutomationSession;

// The automation commands of the UI: press PATH, type PATH TEXT, slide PATH VALUE.
void RegisterUiCommands(AutomationSession& session);

} // namespace platform
