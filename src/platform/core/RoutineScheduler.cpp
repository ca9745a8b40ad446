/*
 * Runs coroutines from a table of reusable slots. Start gives a routine a slot and runs its first
 * step; at a co_await the routine calls Wait or WaitFor, which notes in the slot what it waits
 * for, and the Resume...Waiters methods later continue those whose wait is over. Queue entries are
 * never searched for and removed when a routine stops: they carry a generation, and IsWaiting
 * drops the stale ones. SetClocks has to come before the resuming calls of a frame, because waits
 * are measured against its values.
 */
#include "core/RoutineScheduler.h"

#include "core/Component.h"
#include "core/Log.h"

#include <utility>

namespace platform {

using WaitKind = Routine::WaitKind;

// Slot 0 is a dummy, so that slot 0 in a handle and index 0 in the free list can both mean none.
RoutineScheduler::RoutineScheduler() : m_Slots(1) {}

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i < m_Slots.size(); ++i) {
        if (m_Slots[i].coroutine) m_Slots[i].coroutine.destroy();
    }
}

uint32_t RoutineScheduler::AllocateSlot() {
    uint32_t index = m_FirstFree;
    if (index != 0) {
        m_FirstFree = m_Slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    return index;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, bool keepWhenInactive) {
    if (!routine.IsValid()) return {};
    uint32_t index = AllocateSlot();
    Slot& slot = m_Slots[index];
    slot.coroutine = routine.Release();
    slot.owner = owner;
    slot.parent = {};
    slot.wait = WaitKind::None;
    slot.stopRequested = false;
    slot.keepWhenInactive = keepWhenInactive;
    slot.coroutine.promise().scheduler = this;
    slot.coroutine.promise().slot = index;
    if (owner) ++owner->m_RoutineCount;
    ++m_Running;
    // Taken before the first step, since a routine that ends in it raises the slot's generation.
    // The caller then holds a handle that already reads as not running.
    RoutineHandle handle{index, slot.generation};
    Resume(index);
    return handle;
}

void RoutineScheduler::Resume(uint32_t index) {
    m_Slots[index].running = true;
    m_Slots[index].wait = WaitKind::None;
    Routine::Coroutine coroutine = m_Slots[index].coroutine;
    coroutine.resume();
    // The slot vector may have grown while the routine ran: look the slot up again.
    Slot& slot = m_Slots[index];
    slot.running = false;
    // A finished routine counts as ended even if a stop was requested during its last step, so its
    // parent is resumed directly.
    if (coroutine.done()) {
        Finish(index, true);
    } else if (slot.stopRequested) {
        Finish(index, false);
    }
}

// Frees the slot before it looks at the parent, because resuming the parent may start new routines
// that reuse this slot or grow the table. The parent's handle is therefore copied first, and
// `slot` must not be used after the resume.
void RoutineScheduler::Finish(uint32_t index, bool resumeParent) {
    Slot& slot = m_Slots[index];
    RoutineHandle parent = slot.parent;
    slot.coroutine.destroy();
    slot.coroutine = {};
    if (slot.owner) --slot.owner->m_RoutineCount;
    slot.owner = nullptr;
    slot.parent = {};
    slot.wait = WaitKind::None;
    // Makes every handle and queue entry for the ended routine stale; 0 is skipped on wrap-around.
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = m_FirstFree;
    m_FirstFree = index;
    --m_Running;

    if (!parent || !IsRunning(parent)) return;
    Slot& waiting = m_Slots[parent.slot];
    if (waiting.wait != WaitKind::Routine) return;
    if (resumeParent && !waiting.running) {
        Resume(parent.slot);
    } else {
        // A stopped child lets its parent go on in the next frame.
        waiting.wait = WaitKind::NextFrame;
        waiting.waitFrame = m_Frame;
        m_NextFrame.waiting.push_back({parent.slot, parent.generation});
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& slot = m_Slots[handle.slot];
    if (slot.running) {
        // A coroutine cannot be destroyed while it is executing, as when it stops itself. Resume
        // finishes it once it next suspends; until then IsRunning already says no.
        slot.stopRequested = true;
    } else {
        Finish(handle.slot, false);
    }
}

// `ordinary` selects the routines that do not outlast deactivation and `kept` those started with
// keepWhenInactive; with both true, all of the owner's routines stop. The owner's count spares a
// walk through the table when it has none.
void RoutineScheduler::StopAllOf(const Component* owner, bool ordinary, bool kept) {
    if (!owner || owner->m_RoutineCount == 0) return;
    for (uint32_t i = 1; i < m_Slots.size(); ++i) {
        Slot& slot = m_Slots[i];
        if (slot.coroutine && slot.owner == owner && (slot.keepWhenInactive ? kept : ordinary)) {
            Stop({i, slot.generation});
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.slot != 0 && handle.slot < m_Slots.size() && m_Slots[handle.slot].generation == handle.generation &&
           m_Slots[handle.slot].coroutine && !m_Slots[handle.slot].stopRequested;
}

// Frame numbers must rise: ResumeFrameWaiters holds back waits whose stored frame is not below
// m_Frame.
void RoutineScheduler::SetClocks(uint64_t frame, double gameTime, double realTime) {
    m_Frame = frame;
    m_GameTime = gameTime;
    m_RealTime = realTime;
}

void RoutineScheduler::Wait(uint32_t index, WaitKind kind, double value) {
    Slot& slot = m_Slots[index];
    slot.wait = kind;
    slot.waitFrame = m_Frame;
    Entry entry{index, slot.generation};
    switch (kind) {
    case WaitKind::NextFrame: m_NextFrame.waiting.push_back(entry); break;
    case WaitKind::EndOfFrame: m_EndOfFrame.waiting.push_back(entry); break;
    case WaitKind::PhysicsStep: m_PhysicsStep.waiting.push_back(entry); break;
    case WaitKind::GameSeconds:
        // The deadline is absolute: at game time 10, a wait of 0.5 resumes in the first later
        // frame whose game time has reached 10.5. Zero or negative waits still last until the next
        // frame.
        slot.resumeAt = m_GameTime + value;
        m_Timed.waiting.push_back(entry);
        break;
    case WaitKind::RealSeconds:
        slot.resumeAt = m_RealTime + value;
        m_Timed.waiting.push_back(entry);
        break;
    case WaitKind::None:
    case WaitKind::Routine: break;
    }
}

// Links the routine in slot `index` to `target` as its parent, which Finish resumes. False means
// there is nothing to wait for: the target has ended, is being stopped, or is the caller itself.
bool RoutineScheduler::WaitFor(uint32_t index, RoutineHandle target) {
    if (!IsRunning(target) || target.slot == index) return false;
    Slot& child = m_Slots[target.slot];
    // A routine has room for one parent only, so a second waiter replaces the first, which goes on
    // in the next frame instead of waiting for ever.
    if (child.parent && IsRunning(child.parent)) {
        Log::Warning("A routine is already waiting for this routine; the earlier waiter is released");
        Slot& earlier = m_Slots[child.parent.slot];
        earlier.wait = WaitKind::NextFrame;
        earlier.waitFrame = m_Frame;
        m_NextFrame.waiting.push_back({child.parent.slot, child.parent.generation});
    }
    child.parent = {index, m_Slots[index].generation};
    m_Slots[index].wait = WaitKind::Routine;
    return true;
}

RoutineHandle RoutineScheduler::StartChild(uint32_t parentSlot, Routine child) {
    Slot& parent = m_Slots[parentSlot];
    // The child inherits the owner and the inactivity rule, so StopAllOf treats parent and child
    // alike.
    return Start(std::move(child), parent.owner, parent.keepWhenInactive);
}

bool RoutineScheduler::IsWaiting(const Entry& entry, WaitKind kind) const {
    const Slot& slot = m_Slots[entry.slot];
    return slot.generation == entry.generation && slot.coroutine && slot.wait == kind && !slot.stopRequested;
}

void RoutineScheduler::ResumeQueue(Queue& queue, WaitKind kind) {
    // Waits begun while the loop runs go to the other vector, so the loop's vector does not change
    // under it, and a routine that asks for the same wait again is left for the next call.
    std::swap(queue.work, queue.waiting);
    for (const Entry& entry : queue.work) {
        if (IsWaiting(entry, kind)) Resume(entry.slot);
    }
    queue.work.clear();
}

void RoutineScheduler::ResumePhysicsStepWaiters() { ResumeQueue(m_PhysicsStep, WaitKind::PhysicsStep); }

void RoutineScheduler::ResumeEndOfFrameWaiters() { ResumeQueue(m_EndOfFrame, WaitKind::EndOfFrame); }

void RoutineScheduler::ResumeFrameWaiters() {
    // A wait that began in this very frame resumes in the next one, never twice in one frame.
    std::swap(m_NextFrame.work, m_NextFrame.waiting);
    for (const Entry& entry : m_NextFrame.work) {
        if (!IsWaiting(entry, WaitKind::NextFrame)) continue;
        // A wait begun in frame 8 stays queued while m_Frame is 8 and resumes when it is 9.
        if (m_Slots[entry.slot].waitFrame >= m_Frame) {
            m_NextFrame.waiting.push_back(entry);
        } else {
            Resume(entry.slot);
        }
    }
    m_NextFrame.work.clear();
    // Swapped only after the loop above, so this pass also meets timed waits begun there; their
    // waitFrame equals m_Frame, which puts them back in the queue.
    std::swap(m_Timed.work, m_Timed.waiting);
    for (const Entry& entry : m_Timed.work) {
        bool game = IsWaiting(entry, WaitKind::GameSeconds);
        if (!game && !IsWaiting(entry, WaitKind::RealSeconds)) continue;
        const Slot& slot = m_Slots[entry.slot];
        // Both kinds of timed wait share one queue, and each is compared with the clock its
        // deadline was computed from.
        double now = game ? m_GameTime : m_RealTime;
        if (slot.waitFrame >= m_Frame || now < slot.resumeAt) {
            m_Timed.waiting.push_back(entry);
        } else {
            Resume(entry.slot);
        }
    }
    m_Timed.work.clear();
}

} // namespace platform
