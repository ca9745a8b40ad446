/*
 * Seed stretches one 32-bit seed into four state words; NextBits derives a result from them and
 * steps them, and the other draws scale that result. Each draw takes one step, except an integer
 * Range that is empty, which takes none.
 */
#include "core/Random.h"

namespace platform {

namespace {

uint32_t SplitMix(uint32_t& state) {
    uint32_t z = (state += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

void Random::Seed(int32_t seed) {
    uint32_t state = static_cast<uint32_t>(seed);
    // SplitMix maps different states to different words, so at most one word is zero. An all-zero
    // state would yield zeros for ever.
    for (uint32_t& word : m_State) word = SplitMix(state);
}

uint32_t Random::NextBits() {
    uint32_t result = RotateLeft(m_State[1] * 5u, 7) * 9u;
    uint32_t t = m_State[1] << 9;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = RotateLeft(m_State[3], 11);
    return result;
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // The top 32 bits of the product lie in [0, span): for Range(10, 14), bits 0x80000000 give 2,
    // hence 12.
    uint64_t scaled = (static_cast<uint64_t>(NextBits()) * span) >> 32;
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(scaled));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

} // namespace platform
