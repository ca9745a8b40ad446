/*
 * Computes one box per child, in the order given, from the container's box and the children's
 * sizes, without changing the children. The lengths along the main axis are summed first; a cursor
 * then starts at the aligned share of the leftover space and steps from child to child. The y axis
 * points up, so a column is measured down from the inner top edge.
 */
#include "ui/LayoutGroup.h"

#include "settings/Json.h"
#include "ui/UiRect.h"

namespace platform {

void LayoutGroup::Arrange(glm::vec2 min, glm::vec2 max, const std::vector<UiRect*>& children, std::vector<glm::vec4>& boxes) const {
    boxes.clear();
    int main = m_Axis == Axis::Horizontal ? 0 : 1;
    int cross = 1 - main;
    glm::vec2 innerMin = min + glm::vec2(padding.x, padding.y);
    glm::vec2 innerMax = max - glm::vec2(padding.z, padding.w);
    glm::vec2 inner = glm::max(innerMax - innerMin, glm::vec2(0.0f));

    float total = 0.0f;
    for (const UiRect* child : children) total += child->sizeDelta[main];
    // Gaps lie only between children. The count is unsigned, so without the empty check size() - 1
    // would wrap to a huge number.
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);

    int column = static_cast<int>(childAlignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(childAlignment) / 3;     // 0 top, 1 middle, 2 bottom
    // Along the main axis: 0 = start (left, or top for a column), 0.5 = centre, 1 = end.
    float mainPlace = main == 0 ? column * 0.5f : row * 0.5f;
    float crossPlace = cross == 0 ? column * 0.5f : 1.0f - row * 0.5f;  // across a row: 1 = top
    // Negative when the children need more than there is: they keep their lengths and overflow, at
    // both ends when centred. With 100 units inside and two children of 20 spaced by 10, total and
    // slack are both 50, and a centred block starts at 25.
    float slack = inner[main] - total;

    float cursor = mainPlace * slack;
    for (const UiRect* child : children) {
        float length = child->sizeDelta[main];
        float across = stretchChildren ? inner[cross] : child->sizeDelta[cross];
        glm::vec2 boxMin;
        boxMin[cross] = innerMin[cross] + (inner[cross] - across) * crossPlace;
        if (main == 0) {
            boxMin[main] = innerMin[main] + cursor;
        } else {
            // Columns run from the top down.
            boxMin[main] = innerMax[main] - cursor - length;
        }
        glm::vec2 size;
        size[main] = length;
        size[cross] = across;
        boxes.push_back({boxMin.x, boxMin.y, boxMin.x + size.x, boxMin.y + size.y});
        cursor += length + spacing;
    }
}

void LayoutGroup::Describe(nlohmann::ordered_json& out) const {
    out["axis"] = m_Axis == Axis::Horizontal ? "horizontal" : "vertical";
    out["spacing"] = Json::Float(spacing);
}

} // namespace platform
