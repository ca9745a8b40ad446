/*
 * Keeps the object tree and decides which components are active. Activity flows down from the
 * scene: SetActive and SetParent recompute it for one object, and PropagateActivity carries a
 * change through the subtree, calling the components' hooks. Ownership travels with the unique_ptr
 * that Release takes out of the parent's or the scene's list. Hooks may re-enter these methods, so
 * state flags are set before a hook is called and checked again after it.
 */
#include "core/SceneObject.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"

#include <algorithm>

namespace platform {

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name)
    : m_Engine(&engine), m_Scene(&scene), m_Name(std::move(name)) {
    // Attached first, so that the Transform takes index 0. The object is still inactive here, so
    // no hook runs yet.
    auto transform = std::make_unique<Transform>();
    m_Transform = transform.get();
    Attach(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerNames::k_Count) {
        Log::Write(LogLevel::Error, fmt::format("Layer {} is outside 0..31", layer), this);
        return;
    }
    m_Layer = layer;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // The owner must be set before activation, because hooks may reach for it. On an inactive
    // object the component stays unwoken until PropagateActivity gets to it.
    attached.m_Owner = this;
    attached.m_Sequence = m_Engine->NextSequence();
    attached.m_Callbacks = attached.Callbacks();
    m_Components.push_back(std::move(component));
    if (m_ActiveInHierarchy) ActivateComponent(attached);
}

std::unique_ptr<Component> SceneObject::Detach(Component& component) {
    auto it = std::find_if(m_Components.begin(), m_Components.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it == m_Components.end()) return nullptr;
    std::unique_ptr<Component> detached = std::move(*it);
    m_Components.erase(it);
    return detached;
}

bool SceneObject::ComputeActiveInHierarchy() const {
    if (!m_ActiveSelf) return false;
    // Reads the parent's stored flag instead of walking up, so the parent's flag has to be updated
    // before its children are visited.
    return m_Parent ? m_Parent->m_ActiveInHierarchy : m_Scene->IsLive();
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    // Under an inactive parent this stays false: only the own switch changes, and no hook runs
    // until the parent becomes active.
    bool now = ComputeActiveInHierarchy();
    if (now != m_ActiveInHierarchy) PropagateActivity(now);
}

void SceneObject::ActivateComponent(Component& component) {
    if (!component.m_Woken) {
        // Set before the call, so that an OnWake which switches the object off and on again
        // doesn't wake the component twice. Such a nested pass may also have activated it already,
        // hence the m_Activated test below.
        component.m_Woken = true;
        component.OnWake();
    }
    // Waking may have switched the object or the component off again.
    if (!m_ActiveInHierarchy || !component.m_Enabled || component.m_Activated) return;
    // Set before OnEnable: if that hook switches the object off, the nested PropagateActivity sees
    // the flag and pairs the call with OnDisable.
    component.m_Activated = true;
    m_Engine->ComponentEnabled(component);
    component.OnEnable();
}

void SceneObject::PropagateActivity(bool active) {
    if (m_ActiveInHierarchy == active) return;
    // Changed before any hook runs, so that a hook reversing the activity gets past the check
    // above. The nested call then does the whole pass, and the loops of this one stop on their
    // condition.
    m_ActiveInHierarchy = active;
    // Hooks may change the tree under us: iterate by index and re-check the activity at every step.
    if (active) {
        for (size_t i = 0; i < m_Components.size() && m_ActiveInHierarchy; ++i) ActivateComponent(*m_Components[i]);
        for (size_t i = 0; i < m_Children.size() && m_ActiveInHierarchy; ++i) {
            SceneObject& child = *m_Children[i];
            if (child.m_ActiveSelf) child.PropagateActivity(true);
        }
        return;
    }
    for (size_t i = 0; i < m_Components.size() && !m_ActiveInHierarchy; ++i) {
        Component& component = *m_Components[i];
        if (component.m_Activated) {
            component.m_Activated = false;
            m_Engine->ComponentDisabled(component);
            component.OnDisable();
        }
        // Also done for components that weren't activated, as a disabled one may still own
        // routines. Routines started with keepWhenInactive go on.
        m_Engine->Routines().StopAllOf(&component, true, false);
    }
    for (size_t i = 0; i < m_Children.size() && !m_ActiveInHierarchy; ++i) m_Children[i]->PropagateActivity(false);
}

std::unique_ptr<SceneObject> SceneObject::Release() {
    // The list must be chosen before m_Parent is cleared. m_Scene stays as it was, so SetParent
    // can put a detached object among the roots of the same scene.
    auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const std::unique_ptr<SceneObject>& o) { return o.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    m_Parent = nullptr;
    return self;
}

void SceneObject::MoveToScene(Scene& scene) {
    m_Scene = &scene;
    for (auto& child : m_Children) child->MoveToScene(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == m_Parent) return;
    // Meeting this object on the way up from the new parent means a cycle: the subtree would own
    // itself and be cut off from the scene's roots.
    for (SceneObject* ancestor = parent; ancestor; ancestor = ancestor->m_Parent) {
        if (ancestor == this) {
            Log::Write(LogLevel::Error, "An object can't become a child of itself or of its descendants", this);
            return;
        }
    }
    Transform& transform = GetTransform();
    // World values are taken while the old parent still applies; after Release they could no
    // longer be derived.
    glm::vec3 position = transform.Position();
    glm::quat rotation = transform.Rotation();
    glm::vec3 scale = transform.LossyScale();

    std::unique_ptr<SceneObject> self = Release();
    if (parent) {
        m_Parent = parent;
        if (parent->m_Scene != m_Scene) MoveToScene(*parent->m_Scene);
        parent->m_Children.push_back(std::move(self));
    } else {
        m_Scene->m_Roots.push_back(std::move(self));
    }
    // Needed even when the local values stay, since under another parent they give another world
    // placement.
    transform.MarkDirty();
    if (keepWorldPlacement) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the
        // parent's scale is 0 is left undivided.
        glm::vec3 parentScale = parent ? parent->GetTransform().LossyScale() : glm::vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            if (parentScale[axis] != 0.0f) scale[axis] /= parentScale[axis];
        }
        transform.SetLocalScale(scale);
    }
    // Comes last, so that hooks see the object in its new place with its final placement.
    bool now = ComputeActiveInHierarchy();
    if (now != m_ActiveInHierarchy) PropagateActivity(now);
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    int current = SiblingIndex();
    std::unique_ptr<SceneObject> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The index counts places after the removal: moving A to 1 in A, B, C leaves B, C and inserts
    // between them, giving B, A, C.
    size_t target = (index < 0 || static_cast<size_t>(index) > siblings.size()) ? siblings.size()
                                                                                 : static_cast<size_t>(index);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(target), std::move(self));
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    // An empty path gives this object itself. Of children that share a name only the first is
    // followed, with no return to the others if the rest of the path fails there.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Skips doubled, leading and trailing slashes, so "Panel//Run Button" equals "Panel/Run
        // Button".
        if (name.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : current->m_Children) {
            if (child->m_Name == name) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    if (!m_Parent) return m_Name;
    return m_Parent->Path() + "/" + m_Name;
}

} // namespace platform
