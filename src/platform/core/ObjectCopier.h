#pragma once

#include "core/Ref.h"

#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Scene;
class SceneObject;

// Makes the deep copy behind Engine::Copy: the objects of a subtree with copies of their components,
// then every reference of the copied components that pointed into the original subtree is pointed
// at the matching copy. References to anything else are left as they were.
class ObjectCopier final : private RefVisitor {
public:
    // The copy, not yet placed in any scene tree and not yet woken.
    std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, Scene& scene);

private:
    std::unique_ptr<SceneObject> CopyNode(const SceneObject& original, Scene& scene, SceneObject* parent);
    void RemapAll(SceneObject& copy);
    void Visit(RefBase& ref) override;

    std::vector<std::pair<Handle, Object*>> m_Map;  // original's handle -> its copy, sorted by index
};

} // namespace platform
