/*
 * Hands out copies of a template and takes them back for reuse. The constructor fills the stack
 * with inactive copies, Get pops one or makes a new one, and Free pushes it back. The pool keeps
 * references to free copies only, so one in use is known just to its user.
 */
#include "track/Pooler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

Pooler::Pooler(platform::SceneObject& original, int initialSize) : m_Original(original) {
    // A negative size would turn into a huge size_t, so it reserves nothing; the loop below then
    // makes no copies.
    m_FreeInstances.reserve(initialSize > 0 ? static_cast<size_t>(initialSize) : 0);
    platform::Engine& engine = original.GetEngine();
    for (int i = 0; i < initialSize; ++i) {
        platform::SceneObject& copy = engine.Copy(original);
        copy.SetActive(false);
        m_FreeInstances.emplace_back(copy);
    }
}

platform::SceneObject* Pooler::Get() { return Get(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

platform::SceneObject* Pooler::Get(const glm::vec3& pos, const glm::quat& quat) {
    platform::SceneObject* object = nullptr;
    // Copies unloaded with their scene read as none and are dropped.
    while (!object && !m_FreeInstances.empty()) {
        object = m_FreeInstances.back().Get();
        m_FreeInstances.pop_back();
    }
    if (!object) {
        platform::SceneObject* original = m_Original.Get();
        if (!original) {
            platform::Log::Error("The pool's template is gone: no object to hand out");
            return nullptr;
        }
        object = &original->GetEngine().Copy(*original);
    }
    object->SetActive(true);
    object->GetTransform().SetPositionAndRotation(pos, quat);
    return object;
}

void Pooler::Free(platform::SceneObject& obj) {
    // Unparented so that the copy does not go away with the object it hung under.
    obj.SetParent(nullptr, true);
    obj.SetActive(false);
    m_FreeInstances.emplace_back(obj);
}
