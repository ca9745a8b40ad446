#pragma once

#include "platform/animation/StateBehaviour.h"

#include <cstdint>

// On the character's hit reaction state: when the reaction ends, the track moves again at minimum
// speed, unless the character died meanwhile.
class RestartRunning final : public platform::StateBehaviour {
    PLATFORM_STATE_BEHAVIOUR(RestartRunning)
public:
    void OnStateExit(platform::Animator& animator) override;

private:
    static const int32_t s_DeadHash;
};
