#pragma once

#include <glm/glm.hpp>

namespace platform {

// Rectangles of a screen's pixels as (x, y of the bottom-left corner, width, height): the parts of
// a frame that are drawn again. One without width or height is empty.
bool IsEmpty(const glm::ivec4& rect);
// The smallest rectangle holding both; an empty one adds nothing.
glm::ivec4 UnionOf(const glm::ivec4& a, const glm::ivec4& b);
// Where the two overlap; empty (zero size) when they don't.
glm::ivec4 IntersectionOf(const glm::ivec4& a, const glm::ivec4& b);
bool Contains(const glm::ivec4& outer, const glm::ivec4& inner);
// Every pixel a shape spanning `low` to `high` (in pixels) can touch, with one to spare around it
// for the smoothing and rounding of its edges.
glm::ivec4 PixelsAround(glm::vec2 low, glm::vec2 high);

} // namespace platform
