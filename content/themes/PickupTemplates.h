#pragma once

#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {
class Engine;
class SceneObject;
}

namespace content {

struct ThemeLook;

// The pickups and clouds of a theme, as templates in the engine's template library.
struct PickupTemplates {
    platform::Ref<platform::SceneObject> coin;     // layer 8, a trigger sphere, Coin
    platform::Ref<platform::SceneObject> premium;  // the same with a premium Coin
    std::vector<platform::Ref<platform::SceneObject>> clouds;
};

PickupTemplates BuildPickups(platform::Engine& engine, const char* theme, const glm::vec4& coinColor,
                             const glm::vec4& premiumColor, const ThemeLook& look);

} // namespace content
