#pragma once

namespace platform {

class AutomationSession;
class InputSystem;

// The automation commands that inject input: "touch down|move|up X Y [FINGER]" (pixels, origin at
// the bottom-left corner, finger 0 unless given), "swipe left|right|up|down" and "key NAME" (a press
// of a key or pad button, as the window reports it). They take effect at the next frame's input poll;
// a swipe plays over the frames that follow.
void RegisterInputCommands(AutomationSession& session, InputSystem& input);

} // namespace platform
