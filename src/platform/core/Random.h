#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The game's pseudo-random generator (xoshiro128**): integer arithmetic only, so the same seed gives
// the same sequence on every machine.
class Random {
public:
    Random() { Seed(0); }
    void Seed(int32_t seed);
    // An integer in [min, max); min when the range is empty.
    int32_t Range(int32_t min, int32_t max);
    // A float in [0, 1], both ends included.
    float Value();
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    uint32_t NextBits();
    // Where the sequence stands: two generators with the same state draw the same from here on.
    std::array<uint32_t, 4> State() const { return {m_State[0], m_State[1], m_State[2], m_State[3]}; }

private:
    uint32_t m_State[4];
};

} // namespace platform
