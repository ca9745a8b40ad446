#pragma once

#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace platform {
class Engine;
}
class Obstacle;
class TrackSegment;

namespace content {

struct ThemeLook;

// `count` obstacle positions spread evenly over a segment, half a spacing from either end: a segment
// length / count apart, and as far from the obstacles of the segments before and after.
std::vector<float> Spread(int count);

// The shape of a segment template: `length` world units along its path, which ends `swerve` units to
// the left (negative) or right of where it began, heading the same way again; 0 is straight. A missile
// run carries missiles and nothing else.
struct SegmentShape {
    std::string name;
    float length = 20.0f;
    float swerve = 0.0f;
    std::vector<float> obstaclePositions = Spread(2);
    bool missileRun = false;
};

// Distance between neighbouring path points: points evenly spaced along the path keep the
// character's speed constant over the segment.
inline constexpr float k_PathSpacing = 1.5f;

// A segment template in the engine's template library: its path, its ground with kerbs and posts, and
// the obstacle templates it may get.
platform::Ref<TrackSegment> BuildSegment(platform::Engine& engine, const SegmentShape& shape, const ThemeLook& look,
                                         const std::vector<platform::Ref<Obstacle>>& obstacles);

} // namespace content
