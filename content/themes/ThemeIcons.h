#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace platform {
class Sprite;
}

namespace content {

// What a theme's picture shows in its sky.
enum class ThemeIconShape { Sun, Moon };

// A theme's picture for the menus: a round patch of its sky, from `skyTop` down to `skyHorizon`, with the
// sun or the moon in `light`.
std::shared_ptr<platform::Sprite> ThemeIcon(const std::string& name, ThemeIconShape shape, const glm::vec4& skyTop,
                                            const glm::vec4& skyHorizon, const glm::vec4& light);

} // namespace content
