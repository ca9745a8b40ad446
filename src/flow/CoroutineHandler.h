#pragma once

#include "platform/core/Component.h"
#include "session/GameSession.h"

// The shared routine runner: a component on an object of its own that is kept across scene loads, so
// the routines started on it go on when the scene that asked for them is unloaded.
class CoroutineHandler final : public platform::Component {
    PLATFORM_COMPONENT(CoroutineHandler)
public:
    // The runner, made on first use.
    static CoroutineHandler* instance();
    // Starts `routine` on the runner; its first step runs now.
    static platform::RoutineHandle StartStaticCoroutine(platform::Routine routine);

protected:
    void OnDisable() override;

private:
    static SessionRef<CoroutineHandler> m_Instance;
};
