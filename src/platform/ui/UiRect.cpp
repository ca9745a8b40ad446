/*
 * Holds the parts of a UI rectangle that need the object's transform or JSON. Position and scale
 * live in the transform, while anchors, pivot and size are fields here.
 */
#include "ui/UiRect.h"

#include "core/Transform.h"
#include "settings/Json.h"

#include <nlohmann/json.hpp>

namespace platform {

// The layout results are not copied: a copy counts as not laid out until a layout pass reaches it.
UiRect::UiRect(const UiRect& other)
    : Component(other), anchorMin(other.anchorMin), anchorMax(other.anchorMax), pivot(other.pivot), sizeDelta(other.sizeDelta) {}

void UiRect::Stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // The size is added to the anchors' span: in a parent 200 wide, an inset of 10 gives 200 - 20
    // = 180.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    SetAnchoredPosition({0.0f, 0.0f});
}

glm::vec2 UiRect::AnchoredPosition() const { return glm::vec2(GetTransform().LocalPosition()); }

void UiRect::SetAnchoredPosition(glm::vec2 position) {
    Transform& transform = GetTransform();
    // The depth is kept, since a UI position covers x and y alone.
    transform.SetLocalPosition({position.x, position.y, transform.LocalPosition().z});
}

void UiRect::SetLocalScale(float uniform) { GetTransform().SetLocalScale(glm::vec3(uniform)); }

namespace {
Json::Value Pair(glm::vec2 value) { return Json::Value::array({Json::Float(value.x), Json::Float(value.y)}); }
}

void UiRect::Describe(nlohmann::ordered_json& out) const {
    out["anchorMin"] = Pair(anchorMin);
    out["anchorMax"] = Pair(anchorMax);
    out["pivot"] = Pair(pivot);
    out["sizeDelta"] = Pair(sizeDelta);
    // Before the first layout pass these fields hold mere defaults, so they are left out.
    if (m_LaidOut) {
        glm::vec2 size = m_ScreenMax - m_ScreenMin;
        out["screenRect"] = Json::Value::array({Json::Float(m_ScreenMin.x), Json::Float(m_ScreenMin.y), Json::Float(size.x),
                                                Json::Float(size.y)});
        out["alpha"] = Json::Float(m_Alpha);
    }
}

} // namespace platform
