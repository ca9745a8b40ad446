#pragma once

#include <glm/glm.hpp>

namespace platform {

// Scene-wide look: fog, ambient light and the one directional light. Colours are RGBA in [0, 1].
struct RenderSettings {
    bool fog = false;
    glm::vec4 fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    float fogStart = 20.0f;   // world units from the camera where fog begins
    float fogEnd = 120.0f;    // world units from the camera where only fog is seen
    glm::vec3 ambientLight{0.45f, 0.45f, 0.5f};
    glm::vec3 lightDirection{0.3f, -1.0f, 0.45f};  // the way the light travels; need not be unit length
    glm::vec3 lightColor{0.7f, 0.7f, 0.65f};
    // How much of each shader effect is drawn: 1 all of it, 0 none (a flat world, blinks that show nothing).
    float bendScale = 1.0f;
    float brightenScale = 1.0f;
};

} // namespace platform
