#include "core/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

double ShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    auto result = std::to_chars(text, text + sizeof(text) - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

bool FloatFromDouble(double value, float& out) {
    // Half a unit in the last place above the largest float: from there on, rounding gives infinity.
    static const double k_Limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    if (!(std::abs(value) < k_Limit)) return false;
    double clamped = std::clamp(value, -static_cast<double>(std::numeric_limits<float>::max()),
                                static_cast<double>(std::numeric_limits<float>::max()));
    out = static_cast<float>(clamped);
    return true;
}

} // namespace platform
