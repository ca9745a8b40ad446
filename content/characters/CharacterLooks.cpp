/*
 * Turns a list of parts into the visible body of a character or accessory. Make builds one set of
 * unit meshes, which the caller keeps and hands to AddLook for each look, so the shapes are
 * shared; the materials are made anew in each AddLook call. A part's size becomes the local scale
 * of a child object, and its paint picks one of four materials.
 */
#include "content/characters/CharacterLooks.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace content {

namespace {
constexpr float k_SmallPart = 0.2f;  // world units
}

// The meshes are listed in the order the fields are declared, as the braces fill them by position.
LookMeshes LookMeshes::Make() {
    using platform::MeshFactory;
    // Each fills a unit box, but the capsule, which is twice as tall as it is wide (see AddLook).
    return {MeshFactory::Box(),
            MeshFactory::Sphere(0.5f, 20, 10),
            MeshFactory::Capsule(0.5f, 2.0f, 20),
            MeshFactory::Cylinder(0.5f, 1.0f, 20),
            MeshFactory::Sphere(0.5f, 10, 6),
            MeshFactory::Capsule(0.5f, 2.0f, 12),
            MeshFactory::Cylinder(0.5f, 1.0f, 12)};
}

void AddLook(platform::SceneObject& parent, const std::vector<LookPart>& parts, const LookColors& colors,
             const LookMeshes& meshes) {
    auto material = [&](LookPart::Paint paint) {
        const glm::vec4* color = &colors.body;
        if (paint == LookPart::Paint::Accent) color = &colors.accent;
        if (paint == LookPart::Paint::Dark) color = &colors.dark;
        if (paint == LookPart::Paint::Extra) color = &colors.extra;
        auto made = platform::Material::Create(parent.Name(), *color);
        made->blinks = true;
        made->curved = false;  // it stays near the camera, where the bend is nil
        return made;
    };
    // Made in the order of LookPart::Paint, since the loop below uses the enum's value as the
    // index: Dark is 2 and takes the third. A new paint needs a place here too.
    std::shared_ptr<platform::Material> painted[4] = {material(LookPart::Paint::Body), material(LookPart::Paint::Accent),
                                                      material(LookPart::Paint::Dark), material(LookPart::Paint::Extra)};
    for (const LookPart& part : parts) {
        platform::SceneObject& object = parent.GetEngine().CreateObject("Part", parent);
        platform::Transform& transform = object.GetTransform();
        transform.SetLocalPosition(part.position);
        transform.SetLocalEulerAngles(part.euler);
        const std::shared_ptr<platform::Mesh>* mesh = &meshes.box;
        glm::vec3 scale = part.size;
        // Across its round side: under a fifth of the character's width.
        bool small = std::max(part.size.x, part.size.z) < k_SmallPart;
        // Height doesn't count: a part 0.1 by 0.9 by 0.1 is small, while one exactly 0.2 across
        // isn't.
        if (part.shape == LookPart::Shape::Sphere) mesh = small ? &meshes.smallSphere : &meshes.sphere;
        if (part.shape == LookPart::Shape::Capsule) {
            mesh = small ? &meshes.smallCapsule : &meshes.capsule;
            // The capsule mesh is 2 high, so a part 0.8 high needs a scale of 0.4.
            scale.y *= 0.5f;
        }
        if (part.shape == LookPart::Shape::Cylinder) mesh = small ? &meshes.smallCylinder : &meshes.cylinder;
        transform.SetLocalScale(scale);
        platform::MeshRenderer::Attach(object, *mesh, painted[static_cast<int>(part.paint)]);
    }
}

} // namespace content
