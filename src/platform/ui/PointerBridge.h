#pragma once

#include "core/EngineSystem.h"

namespace platform {

// Turns the first finger of each frame's touches (mouse drags are touches too) into the UI's pointer
// events. Install it after the input system and before anything that reacts to UI clicks.
class PointerBridge final : public EngineSystem {
public:
    void OnInputPoll(Engine& engine) override;

private:
    int m_Finger = -1;  // the finger that drives the pointer, or -1
};

} // namespace platform
