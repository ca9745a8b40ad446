#pragma once

#include <coroutine>
#include <cstdint>

namespace platform {

class RoutineScheduler;
class Routine;

// Names a started routine; reads as not running once it has ended or been stopped.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return slot != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Waits a routine can co_await.
struct NextFrame {};                 // resumes in the next frame, after the per-frame updates
struct EndOfFrame {};                // resumes at the end of this frame, after rendering
struct NextPhysicsStep {};           // resumes after the next physics step (none while time is stopped)
struct Seconds { float seconds; };   // game time: stands still while the time scale is 0
struct RealSeconds { float seconds; }; // real time: runs whatever the time scale

// A routine is a coroutine returning Routine: work that spans frames. Give it to
// Component::StartRoutine (its first step runs at once); co_await one of the waits above, a
// RoutineHandle, or another Routine (which starts it and waits for its end).
class Routine {
public:
    struct promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, PhysicsStep, GameSeconds, RealSeconds, Routine };

    // The engine's wait for a routine in flight.
    struct Awaiter {
        WaitKind kind;
        double value = 0;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Coroutine coroutine) const;
        void await_resume() const noexcept {}
    };

    // Waiting on another routine; resumes at once if it has already ended.
    struct RoutineAwaiter {
        RoutineHandle target;
        Routine* child = nullptr;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Coroutine coroutine);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;

        Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        Awaiter await_transform(NextFrame) { return {WaitKind::NextFrame}; }
        Awaiter await_transform(EndOfFrame) { return {WaitKind::EndOfFrame}; }
        Awaiter await_transform(NextPhysicsStep) { return {WaitKind::PhysicsStep}; }
        Awaiter await_transform(Seconds wait) { return {WaitKind::GameSeconds, wait.seconds}; }
        Awaiter await_transform(RealSeconds wait) { return {WaitKind::RealSeconds, wait.seconds}; }
        RoutineAwaiter await_transform(RoutineHandle handle) { return {handle}; }
        RoutineAwaiter await_transform(Routine&& child) { return {{}, &child}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Coroutine(other.m_Coroutine) { other.m_Coroutine = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(m_Coroutine); }
    // Hands the coroutine to the scheduler, which owns it from then on.
    Coroutine Release() {
        Coroutine coroutine = m_Coroutine;
        m_Coroutine = {};
        return coroutine;
    }

private:
    explicit Routine(Coroutine coroutine) : m_Coroutine(coroutine) {}
    Coroutine m_Coroutine;
};

} // namespace platform
