#pragma once

#include "core/Component.h"
#include "core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Engine;
class Scene;

// A node of a scene: a name, a layer, an activity switch, one Transform, components, and ordered
// children that it owns. Create objects through Engine or Scene, never directly.
class SceneObject final : public Object {
public:
    SceneObject(Engine& engine, Scene& scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    // Layer index 0..31 (see LayerNames).
    int Layer() const { return m_Layer; }
    void SetLayer(int layer);

    Transform& GetTransform() const { return *m_Transform; }
    Engine& GetEngine() const { return *m_Engine; }
    Scene& GetScene() const { return *m_Scene; }

    bool IsActiveSelf() const { return m_ActiveSelf; }
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);
    // True from Destroy until the end of the frame, when the object goes away.
    bool IsDestroyPending() const { return m_DestroyPending; }

    SceneObject* Parent() const { return m_Parent; }
    size_t ChildCount() const { return m_Children.size(); }
    SceneObject& Child(size_t index) const { return *m_Children[index]; }
    // Moves this object under `parent` (none: a root of its scene), last among the children.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    int SiblingIndex() const;
    // Moves this object among its siblings; a negative or too large index makes it the last.
    void SetSiblingIndex(int index);
    // Descendant by a path of names separated by "/", such as "Panel/Run Button".
    SceneObject* FindChild(std::string_view path) const;
    // Names from the root down, separated by "/".
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : m_Components) {
            if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
        }
    }
    // First T on this object or a descendant, depth first; inactive descendants only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : m_Children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        GetComponents(out);
        for (const auto& child : m_Children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->m_Parent) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    size_t ComponentCount() const { return m_Components.size(); }
    Component& ComponentAt(size_t index) const { return *m_Components[index]; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class ObjectCopier;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Component> Detach(Component& component);
    bool ComputeActiveInHierarchy() const;
    // Walks the subtree after an activity change: wakes, enables or disables, stops routines.
    void PropagateActivity(bool active);
    void ActivateComponent(Component& component);
    void MoveToScene(Scene& scene);
    std::unique_ptr<SceneObject> Release();

    Engine* m_Engine;
    Scene* m_Scene;
    SceneObject* m_Parent = nullptr;
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;  // [0] is the Transform
    std::string m_Name;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_DestroyPending = false;
};

} // namespace platform
