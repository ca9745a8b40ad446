/*
 * Implements what a component can do through its owner: reach the engine, switch itself on and
 * off, and start routines and delayed calls. The engine keeps the hook lists and the routine
 * scheduler, and this code tells it when the component's state changes. Most of these methods need
 * an owner; SetEnabled also works without one and then only stores the flag.
 */
#include "core/Component.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Both parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once CallAfter returns.
Routine DelayedCall(float seconds, std::function<void()> call) {
    co_await Seconds{seconds};
    call();
}

} // namespace

void FailNoneRef(const char* typeName) {
    std::fprintf(stderr, "fatal: a none reference was dereferenced (%s)\n", typeName);
    std::abort();
}

// Copies only the hook mask and the enabled flag. Owner, list positions and the woken and started
// flags keep their defaults, so the copy goes through its own wake and start.
Component::Component(const Component& other)
    : Object(other), m_Callbacks(other.m_Callbacks), m_Enabled(other.m_Enabled) {}

Component::~Component() {
    // The engine's lists hold raw pointers, so a listed component must leave them first. A pending
    // one has index -2 and is caught too.
    if (m_FrameIndex != -1 || m_PhysicsIndex != -1) {
        std::fprintf(stderr, "fatal: a component was deleted while still listed for updates\n");
        std::abort();
    }
}

Transform& Component::GetTransform() const { return m_Owner->GetTransform(); }

Engine& Component::GetEngine() const { return m_Owner->GetEngine(); }

bool Component::IsDestroyPending() const { return m_DestroyPending || m_Owner->IsDestroyPending(); }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    if (!m_Owner || !m_Owner->IsActiveInHierarchy()) return;
    if (enabled) {
        m_Owner->ActivateComponent(*this);
    } else if (m_Activated) {
        // Cleared, and the lists left, before the hook runs, so OnDisable sees the component as
        // inactive and can't be delivered twice.
        m_Activated = false;
        GetEngine().ComponentDisabled(*this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's activity counts; a disabled component in an active object may start
    // routines.
    if (!m_Owner->IsActiveInHierarchy()) {
        Log::Write(LogLevel::Error, fmt::format("A routine can't start on {}: the object is inactive", TypeName()),
                   m_Owner);
        return {};
    }
    return GetEngine().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { GetEngine().Routines().Stop(handle); }

// The two flags choose what is stopped: first ordinary routines, then calls made by CallAfter.
// CancelCalls passes them the other way round.
void Component::StopAllRoutines() { GetEngine().Routines().StopAllOf(this, true, false); }

void Component::CallAfter(float seconds, std::function<void()> call) {
    GetEngine().Routines().Start(DelayedCall(seconds, std::move(call)), this, true);
}

void Component::CancelCalls() { GetEngine().Routines().StopAllOf(this, false, true); }

float Component::DeltaTime() const { return GetEngine().Time().delta; }

} // namespace platform
