#pragma once

#include "core/Component.h"

#include <glm/glm.hpp>

namespace platform {

class UiRect;

// Keeps the camera on its object drawing into a UI rectangle: as each frame is drawn, the camera's
// viewport becomes the rectangle as the UI has just laid it out, and the camera draws only while the
// rectangle is shown. For a 3D picture that sits in a screen, such as a character on its pedestal.
class UiViewport final : public Component {
    PLATFORM_COMPONENT(UiViewport)
public:
    Ref<UiRect> rect;

    // The rectangle as a viewport (fractions of the screen); false while it is not shown.
    bool Viewport(glm::vec4& viewport) const;

    void VisitRefs(RefVisitor& visit) override { visit(rect); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
