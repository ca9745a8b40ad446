#pragma once

#include "core/Ref.h"
#include "core/Routine.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

class Engine;
class SceneObject;
class Transform;

// Which per-step hooks a component class overrides; decided once per class, so that the frame loop
// only visits components that do something there.
struct ComponentCallbacks {
    bool start = false;
    bool frame = false;
    bool physicsStep = false;
};

// Base of every behaviour attached to a scene object. The engine calls the hooks in the order of the
// frame loop: wake once when the object is first active in the hierarchy, enable/disable whenever the
// component's effective activity changes, start once before the first per-frame update, then per frame
// and per physics step while active and enabled; destroy when the component goes away.
// Declare concrete classes with PLATFORM_COMPONENT(Class): it gives the class its name, its copy
// (the copy constructor) and its hook mask.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& Owner() const { return *m_Owner; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return m_Activated; }
    bool IsDestroyPending() const;

    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual ComponentCallbacks Callbacks() const = 0;
    // Lists every Ref this component holds, once each, so that a copy can point into itself.
    virtual void VisitRefs(RefVisitor&) {}
    // Fills what the automation interface shows of this component; "enabled" is added by the caller.
    virtual void Describe(nlohmann::ordered_json&) const {}

    // Starts a routine owned by this component: its first step runs now. It ends when the object is
    // deactivated or the component destroyed. Returns none (and logs) if the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls `call` once after `seconds` of game time, unless the component is destroyed first;
    // deactivation does not cancel it.
    void CallAfter(float seconds, std::function<void()> call);
    template <class T>
    void CallAfter(float seconds, void (T::*operation)()) {
        Ref<T> self(static_cast<T*>(this));
        CallAfter(seconds, [self, operation] {
            if (T* target = self.Get()) (target->*operation)();
        });
    }
    // Cancels the calls asked for with CallAfter that have not run yet.
    void CancelCalls();

    // Game-time seconds of this frame (the fixed step inside a physics step).
    float DeltaTime() const;

protected:
    virtual void OnWake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEntered(Component& /*otherCollider*/) {}
    virtual void OnApplicationPaused(bool /*paused*/) {}
    // The program is ending (its window closed, a quit asked for): no frame runs after this one.
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class RoutineScheduler;
    friend class ObjectCopier;

    SceneObject* m_Owner = nullptr;
    uint64_t m_Sequence = 0;      // creation order; per-frame hooks run in this order
    ComponentCallbacks m_Callbacks;
    int32_t m_FrameIndex = -1;    // position in the engine's per-frame list, or a pending marker
    int32_t m_PhysicsIndex = -1;
    uint32_t m_RoutineCount = 0;
    bool m_Enabled = true;
    bool m_Activated = false;     // enabled in an active object: OnEnable delivered, OnDisable not yet
    bool m_Woken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_DestroyPending = false;
};

} // namespace platform

// Declares a concrete component class; put it first in the class body. Leaves access private.
#define PLATFORM_COMPONENT(Type)                                                                             \
public:                                                                                                      \
    const char* TypeName() const override { return #Type; }                                                  \
    std::unique_ptr<::platform::Component> Clone() const override { return std::make_unique<Type>(*this); } \
    ::platform::ComponentCallbacks Callbacks() const override {                                              \
        using Hook = void (::platform::Component::*)();                                                      \
        return {!std::is_same_v<decltype(&Type::OnStart), Hook>,                                             \
                !std::is_same_v<decltype(&Type::OnFrame), Hook>,                                             \
                !std::is_same_v<decltype(&Type::OnPhysicsStep), Hook>};                                      \
    }                                                                                                        \
                                                                                                             \
private:
