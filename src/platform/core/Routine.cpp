/*
 * Holds the parts of Routine that need the scheduler or the log: the awaiters find both scheduler
 * and slot in the promise, where Start puts them before the first step.
 */
#include "core/Routine.h"

#include "core/Log.h"
#include "core/RoutineScheduler.h"

#include <exception>
#include <utility>

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_Coroutine) m_Coroutine.destroy();
        m_Coroutine = std::exchange(other.m_Coroutine, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_Coroutine) m_Coroutine.destroy();
}

// Swallowing the exception lets the coroutine reach its final suspend, so the scheduler sees a
// normal end and resumes a waiting parent.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("A routine ended on an exception: {}", error.what());
    } catch (...) {
        Log::Error("A routine ended on an unknown exception");
    }
}

void Routine::Awaiter::await_suspend(Coroutine coroutine) const {
    promise_type& promise = coroutine.promise();
    promise.scheduler->Wait(promise.slot, kind, value);
}

bool Routine::RoutineAwaiter::await_suspend(Coroutine coroutine) {
    promise_type& promise = coroutine.promise();
    if (child) target = promise.scheduler->StartChild(promise.slot, std::move(*child));
    // False resumes the caller at once, as when the child already ended within StartChild.
    return promise.scheduler->WaitFor(promise.slot, target);
}

} // namespace platform
