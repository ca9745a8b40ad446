/*
 * Reads the fullscreen state from the window and changes it by posting F11, a toggle, only when
 * the state differs.
 */
#include "window/FullscreenSwitch.h"

#include "window/WindowBackend.h"

namespace platform {

bool FullscreenSwitch::Available() const { return m_Window && m_Window->CanGoFullscreen(); }

bool FullscreenSwitch::IsOn() const { return m_Window && m_Window->Placement().fullscreen; }

void FullscreenSwitch::Set(bool on) {
    if (Available() && on != IsOn()) m_Window->PostKey("F11");
}

} // namespace platform
