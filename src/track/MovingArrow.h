#pragma once

#include "platform/core/Component.h"

// Slides a marker to the right at 100 units per second and jumps it back from the right edge to the
// left, in its parent's space.
class MovingArrow final : public platform::Component {
    PLATFORM_COMPONENT(MovingArrow)

protected:
    void OnPhysicsStep() override;
};
