/*
 * Does arithmetic on pixel rectangles stored as corner and size: far edges are worked out as
 * corner plus size, compared, and turned back into sizes.
 */
#include "render/PixelRect.h"

#include <algorithm>

namespace platform {

bool IsEmpty(const glm::ivec4& rect) { return rect.z <= 0 || rect.w <= 0; }

glm::ivec4 UnionOf(const glm::ivec4& a, const glm::ivec4& b) {
    // Without these checks an empty rectangle at (0, 0) would stretch the result to that corner.
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    int x0 = std::min(a.x, b.x);
    int y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.z, b.x + b.z);
    int y1 = std::max(a.y + a.w, b.y + b.w);
    return {x0, y0, x1 - x0, y1 - y0};
}

glm::ivec4 IntersectionOf(const glm::ivec4& a, const glm::ivec4& b) {
    int x0 = std::max(a.x, b.x);
    int y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.z, b.x + b.z);
    int y1 = std::min(a.y + a.w, b.y + b.w);
    // Rectangles that lie apart give a negative difference; clamped to zero, it counts as empty.
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool Contains(const glm::ivec4& outer, const glm::ivec4& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.z <= outer.x + outer.z &&
           inner.y + inner.w <= outer.y + outer.w;
}

glm::ivec4 PixelsAround(glm::vec2 low, glm::vec2 high) {
    // A span of 2.3 to 5.6 becomes 1 to 7, so x is 1 and the width 6.
    glm::ivec2 from = glm::ivec2(glm::floor(low)) - 1;
    glm::ivec2 to = glm::ivec2(glm::ceil(high)) + 1;
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

} // namespace platform
