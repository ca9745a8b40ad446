#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class Transform;

// The procedural motions that stand in for animation clips, so that no model files are needed.
// Each is a function of the clip's normalised time (0 at the start, 1 after one clip length; looping
// clips keep counting past 1).
enum class Pose {
    None,    // the rest placement
    Idle,    // slow breathing: a small rise and stretch once per cycle
    Run,     // two bouncing steps per cycle, leaning forward, swaying from side to side
    Bob,     // a plain up-and-down float, once per cycle
    Jump,    // leans back and stretches over the clip, then settles
    Slide,   // crouched low and leaning back for the whole clip
    Lean,    // tilted forward
    Squash,  // squash and stretch, once per cycle
    Fall,    // topples backward over the clip and stays down
    Spin,    // one turn about the vertical axis per cycle
    Shake,   // a sideways shudder that dies out over the clip
};

// A state's or a clip's motion: which pose, and how strongly (1 is the designed size).
struct PoseSpec {
    Pose kind = Pose::None;
    float amplitude = 1.0f;
};

// Offsets from the rest placement: added position, Euler angles in degrees applied after the rest
// rotation, and a scale factor.
struct PoseOffset {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
};

// Evaluates, blends and applies procedural poses.
class ProceduralPose {
public:
    static PoseOffset Evaluate(const PoseSpec& pose, float normalizedTime);
    // `weight` 0 gives `from`, 1 gives `to`.
    static PoseOffset Blend(const PoseOffset& from, const PoseOffset& to, float weight);
    // Replaces the offset applied last time (`applied`, which becomes `offset`) on the target's local
    // placement. Working in differences keeps whatever else moves the target meanwhile (the game
    // placing an obstacle, say): the pose rides on top of it.
    static void Apply(Transform& target, PoseOffset& applied, const PoseOffset& offset);
};

} // namespace platform
