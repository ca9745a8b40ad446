#pragma once

namespace platform {

class Engine;

// A facility the frame loop drives (input, physics, audio, tweens, rendering, settings...). Each hook
// runs at its place in the frame; all default to doing nothing.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void OnInputPoll(Engine&) {}
    // After the components' physics-step hooks of one step; reports trigger contacts.
    virtual void OnPhysicsStep(Engine&, float /*step*/) {}
    virtual void OnTweens(Engine&) {}
    virtual void OnRender(Engine&) {}
    // After destruction and scene loads: the frame is complete.
    virtual void OnFrameEnd(Engine&) {}
    virtual void OnShutdown(Engine&) {}
};

} // namespace platform
