#pragma once

#include "platform/core/Ref.h"

namespace platform {
class Engine;
}
class Obstacle;

namespace content {

struct ThemeLook;

// The obstacle templates of a theme, on the obstacle layer (9) with solid box colliders, in the
// engine's template library. What each asks of a runner: the standing box is 1.2 high and a slide
// halves it; a jump's arc reaches 1.2.
struct ObstacleTemplates {
    // A striped barricade on one lane, 0.8 high: a lane change passes it, a well-timed jump too.
    platform::Ref<Obstacle> barricade;
    // A bar across all three lanes from 0.75 up: only a slide gets under it.
    platform::Ref<Obstacle> allLanes;
    // A hurdle across all three lanes, 0.4 high: only a jump gets over it.
    platform::Ref<Obstacle> hurdle;
    // A small robot, 0.35 high, that patrols across the lanes: jump it.
    platform::Ref<Obstacle> patrol;
    // A rocket in one lane at head height that flies at the runner: change lane or slide under it.
    platform::Ref<Obstacle> missile;
};

ObstacleTemplates BuildObstacles(platform::Engine& engine, const char* theme, const ThemeLook& look);

} // namespace content
