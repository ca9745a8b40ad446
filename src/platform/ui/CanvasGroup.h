#pragma once

#include "core/Component.h"

namespace platform {

// Opacity and input for a whole subtree: alphas multiply down the tree; a group that is not
// interactable makes every control below it ignore input; a group that does not block raycasts, or
// whose opacity has reached 0, lets pointer events through to what lies below.
class CanvasGroup final : public Component {
    PLATFORM_COMPONENT(CanvasGroup)
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;

    void Describe(nlohmann::ordered_json& out) const override;

private:
    float m_Alpha = 1.0f;
};

} // namespace platform
