/*
 * Maps a tween's elapsed fraction to an eased fraction, and gives each ease a printable name.
 */
#include "tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Evaluate(Ease ease, float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    // Without the early returns ExponentialIn would start at 2^-10, about 0.001, instead of 0.
    if (p <= 0.0f) return 0.0f;
    if (p >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return p;
    case Ease::ExponentialOut: return 1.0f - std::exp2(-10.0f * p);
    case Ease::ExponentialIn: return std::exp2(10.0f * (p - 1.0f));
    case Ease::QuadraticOut: return 1.0f - (1.0f - p) * (1.0f - p);
    case Ease::QuadraticIn: return p * p;
    // Two parabolas meet at 0.5: p = 0.25 gives 0.125 and p = 0.75 gives 0.875.
    case Ease::QuadraticInOut: return p < 0.5f ? 2.0f * p * p : 1.0f - 2.0f * (1.0f - p) * (1.0f - p);
    }
    // A value outside the enumerators is treated as linear.
    return p;
}

const char* EaseName(Ease ease) {
    switch (ease) {
    case Ease::Linear: return "linear";
    case Ease::ExponentialOut: return "exponentialOut";
    case Ease::ExponentialIn: return "exponentialIn";
    case Ease::QuadraticOut: return "quadraticOut";
    case Ease::QuadraticIn: return "quadraticIn";
    case Ease::QuadraticInOut: return "quadraticInOut";
    }
    return "?";
}

} // namespace platform
