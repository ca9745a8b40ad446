#pragma once

#include "core/Component.h"

namespace platform {

// An empty component whose object is kept across scene loads, so routines started on it outlive
// the scene that asked for them.
class RoutineRunner final : public Component {
    PLATFORM_COMPONENT(RoutineRunner)
};

} // namespace platform
