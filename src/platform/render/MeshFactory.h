#pragma once

#include "render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>

namespace platform {

// Meshes built in code, centred on their origin, in world units; y is up and z forward. Every call
// builds a new mesh: keep and share the result.
class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    // Axis along y.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
    // Axis along y; `height` is the whole length, the caps included.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // In the x-z plane, facing up.
    static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f);
    // A disc standing up (a coin, a wheel): its faces look along -z and +z.
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, float thickness = 0.1f, int segments = 24);
    // A round spot lying in the x-z plane, facing up, whose vertex alpha falls from 1 at its middle to 0
    // at its rim over `rings` rings, smoothly: a soft blob shadow or a glow, drawn blended.
    static std::shared_ptr<Mesh> SoftSpot(float radius = 0.5f, int segments = 24, int rings = 4);
    // The inside of a half sphere (and a skirt reaching `skirt` radians below the horizon), coloured
    // from `horizon` to `top`.
    static std::shared_ptr<Mesh> SkyDome(float radius, const glm::vec4& top, const glm::vec4& horizon,
                                         int segments = 32, int rings = 12, float skirt = 0.15f);
};

} // namespace platform
