#pragma once

namespace platform {

class AutomationSession;
class WindowBackend;

// The automation command of the desktop window (none headless: it then answers that there is none):
// window (where it is), window fullscreen on|off, window size W H, window move X Y, window key
// F11|Alt+Enter (a key of the window's own, handled as if pressed).
void RegisterWindowCommands(AutomationSession& session, WindowBackend* window);

} // namespace platform
