#pragma once

#include <cstdint>

namespace platform {

// The clocks of the current frame, in seconds.
struct EngineTime {
    float delta = 0.0f;          // game time of this frame: scaled, capped at maxDelta; the fixed step inside a physics step
    float unscaledDelta = 0.0f;  // wall (or virtual) time of this frame, uncapped
    float timeScale = 1.0f;      // 0 stops game time, physics steps and game-time waits
    double time = 0.0;           // game time since start
    double realTime = 0.0;       // unscaled time since start; virtual in headless runs
    float fixedStep = 0.02f;     // length of one physics step
    float maxDelta = 1.0f / 3.0f;
    uint64_t frame = 0;          // frames begun since start
    bool inPhysicsStep = false;
};

} // namespace platform
