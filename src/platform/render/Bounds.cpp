#include "render/Bounds.h"

#include <cmath>

namespace platform {

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // The new half-extent along each world axis sums the absolute contributions of the old axes.
    glm::vec3 newCenter = glm::vec3(matrix * glm::vec4(center, 1.0f));
    glm::vec3 newExtents{0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            newExtents[row] += std::abs(matrix[column][row]) * extents[column];
        }
    }
    return {newCenter, newExtents};
}

} // namespace platform
