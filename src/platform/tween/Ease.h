#pragma once

namespace platform {

// How a tween's value moves between its ends; p is the elapsed fraction in [0, 1].
enum class Ease {
    Linear,
    ExponentialOut,  // 1 - 2^(-10 p): fast at first, settling at the end
    ExponentialIn,
    QuadraticOut,
    QuadraticIn,
    QuadraticInOut,
};

// The eased fraction. Every ease starts at exactly 0 and ends at exactly 1, so a finished tween rests
// on its end value (the exponential formula alone would stop at 0.999).
float Evaluate(Ease ease, float p);
const char* EaseName(Ease ease);

} // namespace platform
