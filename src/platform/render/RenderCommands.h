#pragma once

namespace platform {

class AutomationSession;

// The automation command of the renderer: screenshot FILE (a PNG of the scene as it is now).
void RegisterRenderCommands(AutomationSession& session);

} // namespace platform
