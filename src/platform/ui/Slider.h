#pragma once

#include "ui/Control.h"
#include "ui/UiEvent.h"

namespace platform {

class UiRect;

// A value between `minValue` and `maxValue` (0 and 1 by default) set by dragging across the
// slider's rectangle from left to right. The fill rectangle stretches from the left edge to the
// value, the handle sits at the value. Changes are clamped; the handlers hear each change once.
class Slider final : public Control {
    PLATFORM_COMPONENT(Slider)
public:
    Slider() = default;
    Slider(const Slider& other);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    UiEvent<float> onValueChanged;

    float Value() const { return m_Value; }
    // Clamps (and rounds for whole numbers); calls the handlers when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range.
    float NormalizedValue() const;
    // Moves the fill and handle rectangles to the value.
    void UpdateVisuals();

    void VisitRefs(RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnPointerDown(UISystem& ui, glm::vec2 position) override;
    void OnPointerDrag(UISystem& ui, glm::vec2 position) override;

private:
    float Clamped(float value) const;
    void SetFromPointer(glm::vec2 position);

    float m_Value = 0.0f;
};

} // namespace platform
