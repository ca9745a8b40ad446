/*
 * Computes the boxes of a container's children from their `sizeDelta`, without moving the
 * children. Arrange takes the padding off the container, then lays out a single row or column
 * itself or hands a wrapping row to ArrangeRows. Both add one box per child in the order of
 * `children`, as min x, min y, max x, max y, so a caller can pair them by index. Y grows upward,
 * so columns and wrapped rows start at the top edge and subtract.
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
    if (wraps && m_Axis == Axis::Horizontal) {
        ArrangeRows(innerMin, inner, children, boxes);
        return;
    }

    float total = 0.0f;
    for (const UiRect* child : children) total += child->sizeDelta[main];
    // Without the guard the unsigned `size() - 1` would wrap round to a huge number for no
    // children.
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);

    // The alignment's values count row by row from the top left: 5 is row 1, column 2, the middle
    // right.
    int column = static_cast<int>(childAlignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(childAlignment) / 3;     // 0 top, 1 middle, 2 bottom
    // Along the main axis: 0 = start (left, or top for a column), 0.5 = centre, 1 = end.
    float mainPlace = main == 0 ? column * 0.5f : row * 0.5f;
    float crossPlace = cross == 0 ? column * 0.5f : 1.0f - row * 0.5f;  // across a row: 1 = top
    // Negative when the children need more than there is; centred, they then stick out equally at
    // both ends.
    float slack = inner[main] - total;

    // A column 100 high with children of 30 and 20, spaced 10, has a slack of 40: in the middle
    // the cursor starts at 20, and the boxes span 50 to 80 and 20 to 40.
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

void LayoutGroup::ArrangeRows(glm::vec2 innerMin, glm::vec2 inner, const std::vector<UiRect*>& children,
                              std::vector<glm::vec4>& boxes) const {
    // Which children share a row: as many as fit across, at least one.
    std::vector<std::pair<size_t, size_t>> rows;  // first child, one past the last
    std::vector<glm::vec2> rowSizes;              // width taken, height
    for (size_t i = 0; i < children.size();) {
        size_t end = i;
        glm::vec2 size(0.0f);
        while (end < children.size()) {
            float width = size.x + (end > i ? spacing : 0.0f) + children[end]->sizeDelta.x;
            // A row's first child is taken even when it is too wide, or the outer loop would never
            // advance. The 0.01 absorbs rounding. At width 100, three children of 40 spaced 10
            // reach 40, 90, then 140, so the third starts a new row.
            if (end > i && width > inner.x + 0.01f) break;
            size = {width, std::max(size.y, children[end]->sizeDelta.y)};
            ++end;
        }
        rows.emplace_back(i, end);
        rowSizes.push_back(size);
        i = end;
    }
    float total = 0.0f;
    for (const glm::vec2& size : rowSizes) total += size.y;
    if (!rows.empty()) total += spacing * static_cast<float>(rows.size() - 1);
    float across = static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    float down = static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;    // 0 top, 0.5 middle, 1 bottom
    float top = innerMin.y + inner.y - (inner.y - total) * down;
    for (size_t r = 0; r < rows.size(); ++r) {
        float x = innerMin.x + (inner.x - rowSizes[r].x) * across;
        for (size_t i = rows[r].first; i < rows[r].second; ++i) {
            glm::vec2 size = children[i]->sizeDelta;
            float height = stretchChildren ? rowSizes[r].y : size.y;
            float y = top - (rowSizes[r].y + height) * 0.5f;  // the middle of the row
            boxes.push_back({x, y, x + size.x, y + height});
            x += size.x + spacing;
        }
        top -= rowSizes[r].y + spacing;
    }
}

void LayoutGroup::Describe(nlohmann::ordered_json& out) const {
    out["axis"] = m_Axis == Axis::Horizontal ? "horizontal" : "vertical";
    out["spacing"] = Json::Float(spacing);
}

} // namespace platform
