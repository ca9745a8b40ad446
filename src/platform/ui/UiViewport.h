#pragma once

#include "core/Component.h"

namespace platform {

class UiRect;

// Keeps the camera on its object drawing into a UI rectangle: each frame the camera's viewport
// becomes the rectangle as the UI last laid it out, and the camera draws only while the rectangle
// is shown. For a 3D picture that sits in a screen, such as a character on its pedestal.
class UiViewport final : public Component {
    PLATFORM_COMPONENT(UiViewport)
public:
    Ref<UiRect> rect;

    void VisitRefs(RefVisitor& visit) override { visit(rect); }

protected:
    void OnFrame() override;
};

} // namespace platform
