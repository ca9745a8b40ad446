#pragma once

#include <glm/glm.hpp>

namespace content {

// The colours of one theme.
struct ThemeLook {
    glm::vec4 groundA;      // the track, alternating pieces
    glm::vec4 groundB;
    glm::vec4 border;       // the kerbs along both sides
    glm::vec4 post;         // the posts along the kerbs
    glm::vec4 barricade;
    glm::vec4 barricadeStripe;
    glm::vec4 bar;          // the bar across all lanes
    glm::vec4 hurdle;       // the low hurdle across all lanes
    glm::vec4 patrol;       // the patrolling robot
    glm::vec4 missile;
    glm::vec4 skyTop;
    glm::vec4 skyHorizon;
    glm::vec4 fog;
    glm::vec4 land;         // the far land below the horizon: what the run's camera clears to
    glm::vec4 cloud;
};

} // namespace content
