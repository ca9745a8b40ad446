/*
 * Copies a subtree in two passes. CopyNode builds the new objects depth first and records each
 * original handle with its copy; CopyTree then sorts that map, and RemapAll sends the references
 * of the copied components through Visit, which looks them up in it. The second pass has to wait
 * for the whole tree, as a component may refer to an object that is copied after it.
 */
#include "core/ObjectCopier.h"

#include "core/Engine.h"
#include "core/SceneObject.h"

#include <algorithm>

namespace platform {

namespace {

bool ByIndex(const std::pair<Handle, Object*>& a, const std::pair<Handle, Object*>& b) {
    return a.first.index < b.first.index;
}

} // namespace

std::unique_ptr<SceneObject> ObjectCopier::CopyTree(const SceneObject& original, Scene& scene) {
    m_Map.clear();
    std::unique_ptr<SceneObject> copy = CopyNode(original, scene, nullptr);
    // Visit does a binary search on the index. Indexes do not repeat here, since the originals are
    // all alive and so hold different slots.
    std::sort(m_Map.begin(), m_Map.end(), ByIndex);
    RemapAll(*copy);
    return copy;
}

std::unique_ptr<SceneObject> ObjectCopier::CopyNode(const SceneObject& original, Scene& scene, SceneObject* parent) {
    auto copy = std::make_unique<SceneObject>(original.GetEngine(), scene, original.Name());
    copy->m_Parent = parent;
    copy->m_Layer = original.m_Layer;
    copy->m_ActiveSelf = original.m_ActiveSelf;
    Transform& transform = copy->GetTransform();
    const Transform& source = original.GetTransform();
    transform.m_LocalPosition = source.m_LocalPosition;
    transform.m_LocalRotation = source.m_LocalRotation;
    transform.m_LocalScale = source.m_LocalScale;
    m_Map.emplace_back(original.GetHandle(), copy.get());
    m_Map.emplace_back(source.GetHandle(), &transform);
    // The copy is not active yet, so attaching wakes nothing.
    for (size_t i = 1; i < original.m_Components.size(); ++i) {
        const Component& component = *original.m_Components[i];
        std::unique_ptr<Component> clone = component.Clone();
        m_Map.emplace_back(component.GetHandle(), clone.get());
        copy->Attach(std::move(clone));
    }
    copy->m_Children.reserve(original.m_Children.size());
    for (const auto& child : original.m_Children) copy->m_Children.push_back(CopyNode(*child, scene, copy.get()));
    return copy;
}

void ObjectCopier::RemapAll(SceneObject& copy) {
    for (auto& component : copy.m_Components) component->VisitRefs(*this);
    for (auto& child : copy.m_Children) RemapAll(*child);
}

void ObjectCopier::Visit(RefBase& ref) {
    Handle handle = ref.GetHandle();
    if (handle.index == 0) return;
    auto it = std::lower_bound(m_Map.begin(), m_Map.end(), std::pair<Handle, Object*>(handle, nullptr), ByIndex);
    // The search compares indexes only, so the generation is checked here: with {7, 3} in the map,
    // a reference {7, 2} names an earlier, dead object of that slot and is left alone.
    if (it != m_Map.end() && it->first == handle) ref.Rebind(it->second);
}

} // namespace platform
