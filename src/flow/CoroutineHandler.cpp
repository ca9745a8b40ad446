/*
 * Makes one runner object on first use, marks it to be kept across scene loads and starts callers'
 * routines on it.
 */
#include "flow/CoroutineHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

SessionRef<CoroutineHandler> CoroutineHandler::m_Instance;

CoroutineHandler* CoroutineHandler::instance() {
    if (!m_Instance) {
        platform::Engine& engine = platform::Engine::Current();
        platform::SceneObject& object = engine.CreateObject("CoroutineHandler");
        engine.KeepAcrossLoads(object);
        m_Instance = &object.AddComponent<CoroutineHandler>();
    }
    return m_Instance.Get();
}

platform::RoutineHandle CoroutineHandler::StartStaticCoroutine(platform::Routine routine) {
    return instance()->StartRoutine(std::move(routine));
}

// Disabling the component destroys the whole object that carries the runner, not just the
// component.
void CoroutineHandler::OnDisable() {
    if (CoroutineHandler* runner = m_Instance.Get()) GetEngine().Destroy(runner->Owner());
}
