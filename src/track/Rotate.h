#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

// Spins its object about the vertical axis at 100 degrees per second.
class Rotate final : public platform::Component {
    PLATFORM_COMPONENT(Rotate)
public:
    glm::vec3 angle{0.0f};  // Euler angles in degrees

protected:
    void OnStart() override;
    void OnFrame() override;
};
