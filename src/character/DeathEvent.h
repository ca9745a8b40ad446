#pragma once

#include <cstdint>
#include <string>

// What ended a run, filled on the fatal hit.
struct DeathEvent {
    std::string character;     // the character's name
    std::string obstacleType;  // the class name of the obstacle component that was hit
    std::string themeUsed;
    int32_t coins = 0;
    int32_t premium = 0;
    int32_t score = 0;
    float worldDistance = 0.0f;
};
