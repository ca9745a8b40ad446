#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace platform {
class Material;
class Mesh;
class SceneObject;
}

namespace content {

// One piece of a character's look: a unit mesh placed, sized and turned under the character's pose
// (or an accessory), in one of the character's colours.
struct LookPart {
    enum class Shape { Box, Sphere, Capsule, Cylinder };
    enum class Paint { Body, Accent, Dark, Extra };

    Shape shape;
    glm::vec3 position;  // feet at y = 0, facing +z
    glm::vec3 size;      // extents in world units
    Paint paint;
    glm::vec3 euler{0.0f};  // degrees
};

// The colours a character's parts are painted with.
struct LookColors {
    glm::vec4 body;
    glm::vec4 accent;
    glm::vec4 dark;
    glm::vec4 extra;
};

// Unit meshes shared by every character of one build, round ones in two sizes: small parts (eyes,
// noses, tails, rims) cover a few pixels, where a fifth of the triangles looks the same.
struct LookMeshes {
    std::shared_ptr<platform::Mesh> box;
    std::shared_ptr<platform::Mesh> sphere;
    std::shared_ptr<platform::Mesh> capsule;
    std::shared_ptr<platform::Mesh> cylinder;
    std::shared_ptr<platform::Mesh> smallSphere;
    std::shared_ptr<platform::Mesh> smallCapsule;
    std::shared_ptr<platform::Mesh> smallCylinder;

    static LookMeshes Make();
};

// Adds one child object with a renderer per part under `parent`. The materials blink with the
// character's invincibility.
void AddLook(platform::SceneObject& parent, const std::vector<LookPart>& parts, const LookColors& colors,
             const LookMeshes& meshes);

} // namespace content
