#include "platform/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

double ShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    auto result = std::to_chars(text, text + sizeof(text) - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

bool FitsFloat(double value) {
    // Halfway between the largest float and the next power of two: anything below rounds to a finite float.
    constexpr double k_Limit = 3.4028235677973366e38;
    return std::isfinite(value) && std::abs(value) < k_Limit;
}

} // namespace platform
