#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Sprite;
}

// On each accessory object under a character: something the character can wear, with its prices.
class CharacterAccessories final : public platform::Component {
    PLATFORM_COMPONENT(CharacterAccessories)
public:
    std::string accessoryName;
    int32_t cost = 0;         // coins
    int32_t premiumCost = 0;  // premium currency
    std::shared_ptr<platform::Sprite> accessoryIcon;  // shown by the menus and the shop

    void Describe(nlohmann::ordered_json& out) const override;
};
