#include "input/StickFlick.h"

#include <cmath>

namespace platform {

namespace {

// Stick deflection that makes a press, and the rest position it must come back under first.
constexpr double k_Press = 0.6;
constexpr double k_Release = 0.3;

} // namespace

int StickFlick::Read(double value) {
    if (std::abs(value) < k_Release) {
        m_Armed = true;
        return 0;
    }
    if (!m_Armed || std::abs(value) < k_Press) return 0;
    m_Armed = false;
    return value < 0 ? -1 : 1;
}

} // namespace platform
