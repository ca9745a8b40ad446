#pragma once

#include "platform/core/Component.h"

#include <string>

// A control's way to open a scene by name.
class MainMenu final : public platform::Component {
    PLATFORM_COMPONENT(MainMenu)
public:
    // Loads the scene in single mode.
    void LoadScene(std::string name);
};
