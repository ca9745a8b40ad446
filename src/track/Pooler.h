#pragma once

#include "platform/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace platform {
class SceneObject;
}

// A pool of inactive copies of one template, so that frequent objects (coins) are not created and destroyed
// one by one. Copies go into the active scene and die with it; the pool grows without limit when empty.
class Pooler {
public:
    // Makes `initialSize` inactive copies of `original` at the template's own placement.
    Pooler(platform::SceneObject& original, int initialSize);

    // An active object at the origin with no rotation.
    platform::SceneObject* Get();
    // The most recently freed copy, or a new one when none is free, active at this world placement.
    // None only when the template itself is gone and no copy is free.
    platform::SceneObject* Get(const glm::vec3& pos, const glm::quat& quat);
    // Takes the object back: no parent (world placement kept), inactive. Free each object once.
    void Free(platform::SceneObject& obj);

private:
    std::vector<platform::Ref<platform::SceneObject>> m_FreeInstances;  // a stack: the back is taken first
    platform::Ref<platform::SceneObject> m_Original;
};
