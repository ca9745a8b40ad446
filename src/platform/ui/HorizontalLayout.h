#pragma once

#include "ui/LayoutGroup.h"

namespace platform {

// A layout container that lines its children up from left to right.
class HorizontalLayout final : public LayoutGroup {
    PLATFORM_COMPONENT(HorizontalLayout)
public:
    HorizontalLayout() : LayoutGroup(Axis::Horizontal) {}
};

} // namespace platform
