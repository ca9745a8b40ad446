#pragma once

#include "platform/animation/StateBehaviour.h"

#include <cstdint>
#include <string>

// On an animator state: picks one of `count` variants each time the state is entered, by setting an
// integer parameter that the state's transitions read.
class RandomAnimation final : public platform::StateBehaviour {
    PLATFORM_STATE_BEHAVIOUR(RandomAnimation)
public:
    RandomAnimation() = default;
    RandomAnimation(std::string parameterName, int32_t variants) : parameter(std::move(parameterName)), count(variants) {}

    std::string parameter;  // an integer parameter of the animator
    int32_t count = 0;      // the variants: the parameter gets 0 .. count-1

    void OnStateEnter(platform::Animator& animator) override;
};
