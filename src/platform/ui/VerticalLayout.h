#pragma once

#include "ui/LayoutGroup.h"

namespace platform {

// A layout container that stacks its children from the top down.
class VerticalLayout final : public LayoutGroup {
    PLATFORM_COMPONENT(VerticalLayout)
public:
    VerticalLayout() : LayoutGroup(Axis::Vertical) {}
};

} // namespace platform
