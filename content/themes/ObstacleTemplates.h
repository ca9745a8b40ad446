#pragma once

#include "platform/core/Ref.h"

namespace platform {
class Engine;
}
class Obstacle;

namespace content {

struct ThemeLook;

// The obstacle templates of a theme, on the obstacle layer (9) with solid box colliders, in the
// engine's template library.
struct ObstacleTemplates {
    // A striped barricade on one lane, low enough to jump over.
    platform::Ref<Obstacle> barricade;
    // A bar across all three lanes at chest height: only a slide gets under it.
    platform::Ref<Obstacle> allLanes;
};

ObstacleTemplates BuildObstacles(platform::Engine& engine, const char* theme, const ThemeLook& look);

} // namespace content
