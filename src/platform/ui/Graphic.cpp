/*
 * Copies a graphic's colour and raycast switch but not its tint, which starts white again, and
 * writes the colour as four numbers.
 */
#include "ui/Graphic.h"

#include "settings/Json.h"

namespace platform {

Graphic::Graphic(const Graphic& other) : Component(other), raycastTarget(other.raycastTarget), m_Color(other.m_Color) {}

void Graphic::DescribeColor(nlohmann::ordered_json& out) const {
    out["color"] = Json::Value::array({Json::Float(m_Color.x), Json::Float(m_Color.y), Json::Float(m_Color.z), Json::Float(m_Color.w)});
}

} // namespace platform
