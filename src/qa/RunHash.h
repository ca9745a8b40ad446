#pragma once

#include <cstdint>

namespace platform {
class Engine;
}

// One digest of where the game stands: the clocks, the random generator, the state on top and the
// scenes, the player's balances and, during a run, the run's progress, the character (place, lane,
// moves, counters, power-ups) and every segment with what lies on it. Two runs are at the same place
// exactly when their digests agree (a replay checks it after every frame).
class RunHash {
public:
    static uint64_t Of(platform::Engine& engine);
};
