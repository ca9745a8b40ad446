#pragma once

#include "platform/core/Component.h"

#include <string>

// A control's way to open a level by its scene name.
class LevelLoader final : public platform::Component {
    PLATFORM_COMPONENT(LevelLoader)
public:
    // Loads the scene in single mode.
    void LoadLevel(std::string name);
};
