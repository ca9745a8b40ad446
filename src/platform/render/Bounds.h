#pragma once

#include <glm/glm.hpp>

namespace platform {

// An axis-aligned box in world (or local) units: a centre and half-extents.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    // The smallest axis-aligned box around this box after `matrix` (rotation, scale, translation).
    Bounds Transformed(const glm::mat4& matrix) const;
};

} // namespace platform
