#pragma once

#include "animation/ProceduralPose.h"
#include "animation/StateBehaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One state of an animator controller: a clip of `length` seconds that loops or holds its last
// frame, played at `speed` times the animator's speed (times the float parameter named
// `speedParameter`, when one is named), showing `pose`, with the behaviours told on entry and exit.
struct AnimatorState {
    std::string name;
    int32_t id = 0;  // NameHash(name)
    float length = 1.0f;
    bool loop = true;
    float speed = 1.0f;
    std::string speedParameter;
    int32_t speedParameterId = 0;  // NameHash(speedParameter) when one is named
    PoseSpec pose;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;  // prototypes; animators hold copies

    // Builder helpers for content; they return the state so that calls chain.
    AnimatorState& WithPose(Pose kind, float amplitude = 1.0f);
    AnimatorState& WithSpeed(float multiplier);
    AnimatorState& WithSpeedParameter(std::string parameter);
};

} // namespace platform
