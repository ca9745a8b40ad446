#pragma once

#include "platform/core/Ref.h"
#include "track/ThemeZone.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Mesh;
class SceneObject;
class Sprite;
}

// The record of one visual theme: its track zones, pickup and cloud templates, sky and fog, and its prices.
// Content builds the records; the theme catalogue finds them by name.
struct ThemeData {
    std::string themeName;  // catalogue key and the name the save stores
    int32_t cost = 0;
    int32_t premiumCost = 0;
    std::shared_ptr<platform::Sprite> themeIcon;  // shown by the menus and the shop
    std::vector<ThemeZone> zones;  // run in order; the first follows the last
    platform::Ref<platform::SceneObject> collectiblePrefab;   // the coin template (Coin, not premium)
    platform::Ref<platform::SceneObject> premiumCollectible;  // the premium pickup template (Coin, premium)
    std::vector<platform::Ref<platform::SceneObject>> cloudPrefabs;  // may be empty: no clouds
    glm::vec3 cloudMinimumDistance{0.0f, 20.0f, 15.0f};  // x lateral, y height, z gap between clouds
    glm::vec3 cloudSpread{5.0f, 0.0f, 1.0f};             // random spread per axis around those values
    int32_t cloudNumber = 10;
    std::shared_ptr<platform::Mesh> skyMesh;
    std::shared_ptr<platform::Mesh> UIGroundMesh;
    glm::vec4 fogColor{1.0f};
    glm::vec4 landColor{0.5f, 0.6f, 0.45f, 1.0f};  // below the sky mesh: the main camera clears to it
};
