/*
 * Writes a state's pose and playback speed settings in place; a repeated call replaces the earlier
 * value.
 */
#include "animation/AnimatorState.h"

#include "core/NameHash.h"

namespace platform {

AnimatorState& AnimatorState::WithPose(Pose kind, float amplitude) {
    pose = {kind, amplitude};
    return *this;
}

AnimatorState& AnimatorState::WithSpeed(float multiplier) {
    speed = multiplier;
    return *this;
}

AnimatorState& AnimatorState::WithSpeedParameter(std::string parameter) {
    // Hashed before the string is moved from; id 0 means that no parameter is named.
    speedParameterId = parameter.empty() ? 0 : NameHash(parameter);
    speedParameter = std::move(parameter);
    return *this;
}

} // namespace platform
