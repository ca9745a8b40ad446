#pragma once

#include "core/Routine.h"

#include <cstddef>
#include <vector>

namespace platform {

class Component;

// Owns every running routine and resumes each at the point of the frame its wait names. Routines are
// kept in slots named by index and generation, so a stale handle or queue entry is simply skipped.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step now. keepWhenInactive routines survive deactivation of the owner.
    RoutineHandle Start(Routine routine, Component* owner, bool keepWhenInactive = false);
    void Stop(RoutineHandle handle);
    // Stops the owner's routines: the ones that end with deactivation, and/or the kept ones.
    void StopAllOf(const Component* owner, bool ordinary, bool kept);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return m_Running; }

    // The clocks the waits read; set by the engine at the start of every frame.
    void SetClocks(uint64_t frame, double gameTime, double realTime);

    void ResumePhysicsStepWaiters();
    void ResumeFrameWaiters();   // next frame, game seconds and real seconds
    void ResumeEndOfFrameWaiters();

    // Called from inside a routine's co_await.
    void Wait(uint32_t slot, Routine::WaitKind kind, double value);
    bool WaitFor(uint32_t slot, RoutineHandle target);
    RoutineHandle StartChild(uint32_t parentSlot, Routine child);

private:
    struct Slot {
        Routine::Coroutine coroutine;
        Component* owner = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
        RoutineHandle parent;  // a routine waiting for this one to end
        Routine::WaitKind wait = Routine::WaitKind::None;
        uint64_t waitFrame = 0;
        double resumeAt = 0;
        bool running = false;
        bool stopRequested = false;
        bool keepWhenInactive = false;
    };
    struct Entry {
        uint32_t slot;
        uint32_t generation;
    };
    // Waiting routines and the buffer they are swapped into while being resumed; each queue keeps
    // its own pair so that steady frames reuse capacity instead of allocating.
    struct Queue {
        std::vector<Entry> waiting;
        std::vector<Entry> work;
    };

    uint32_t AllocateSlot();
    void Resume(uint32_t slot);
    void Finish(uint32_t slot, bool resumeParent);
    bool IsWaiting(const Entry& entry, Routine::WaitKind kind) const;
    void ResumeQueue(Queue& queue, Routine::WaitKind kind);

    std::vector<Slot> m_Slots;
    uint32_t m_FirstFree = 0;
    size_t m_Running = 0;
    Queue m_NextFrame, m_EndOfFrame, m_PhysicsStep, m_Timed;
    uint64_t m_Frame = 0;
    double m_GameTime = 0;
    double m_RealTime = 0;
};

} // namespace platform
