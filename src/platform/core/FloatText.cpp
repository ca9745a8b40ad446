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

} // namespace platform
