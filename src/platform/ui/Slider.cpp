/*
 * Holds a number within a range and lets the pointer set it. A press or drag becomes a fraction of
 * the slider's laid-out width, then a value for SetValue, which clamps it, moves the visuals and
 * only then calls the handlers. A handler therefore already sees the new value and the moved
 * rectangles.
 */
#include "ui/Slider.h"

#include "core/SceneObject.h"
#include "settings/Json.h"
#include "ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Members are copied by name, so a new field must be added here too or copies will start with its
// default.
Slider::Slider(const Slider& other)
    : Control(other), minValue(other.minValue), maxValue(other.maxValue), wholeNumbers(other.wholeNumbers),
      fillRect(other.fillRect), handleRect(other.handleRect), onValueChanged(other.onValueChanged), m_Value(other.m_Value) {}

float Slider::Clamped(float value) const {
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    // NaN passes through std::clamp unchanged, so it is replaced by the low end first; infinities
    // go to the end they point at. Sorting the limits above allows a reversed range.
    if (!std::isfinite(value)) value = std::isnan(value) ? low : value > 0 ? high : low;
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    float clamped = Clamped(value);
    // Compared after clamping and rounding, so with whole numbers a drag from 2.1 to 2.4 stays at
    // 2 and calls nobody.
    if (clamped == m_Value) return;
    m_Value = clamped;
    UpdateVisuals();
    onValueChanged.Invoke(m_Value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_Value = Clamped(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Works for a reversed range too: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
    return std::clamp((m_Value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (UiRect* fill = fillRect.Get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {t, 1.0f};
    }
    if (UiRect* handle = handleRect.Get()) {
        handle->anchorMin = {t, 0.0f};
        handle->anchorMax = {t, 1.0f};
    }
}

void Slider::SetFromPointer(glm::vec2 position) {
    const UiRect* rect = Owner().GetComponent<UiRect>();
    if (!rect || !rect->WasLaidOut()) return;
    float width = rect->ScreenMax().x - rect->ScreenMin().x;
    if (width <= 0.0f) return;
    float t = std::clamp((position.x - rect->ScreenMin().x) / width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(UISystem&, glm::vec2 position) {
    if (IsInteractable()) SetFromPointer(position);
}

void Slider::OnPointerDrag(UISystem&, glm::vec2 position) {
    if (IsInteractable()) SetFromPointer(position);
}

void Slider::VisitRefs(RefVisitor& visit) {
    Control::VisitRefs(visit);
    visit(fillRect);
    visit(handleRect);
    onValueChanged.VisitRefs(visit);
}

void Slider::Describe(nlohmann::ordered_json& out) const {
    DescribeControl(out);
    out["value"] = Json::Float(m_Value);
    out["minValue"] = Json::Float(minValue);
    out["maxValue"] = Json::Float(maxValue);
}

} // namespace platform
