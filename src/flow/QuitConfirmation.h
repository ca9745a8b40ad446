#pragma once

#include "platform/core/Component.h"

// Asks "Quit?" before the program ends: Escape on the main menu and the settings' quit button open it.
// Confirming ends the program between two frames, as closing its window does: what is saved is
// flushed and a run in progress is not credited (the states see the quit, OnApplicationQuit).
class QuitConfirmation final : public platform::Component {
    PLATFORM_COMPONENT(QuitConfirmation)
public:
    void Open();
    void Close();
    void Confirm();
    void Deny() { Close(); }
};
