#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <string>

// On each accessory object under a character: something the character can wear, with its prices.
class CharacterAccessories final : public platform::Component {
    PLATFORM_COMPONENT(CharacterAccessories)
public:
    std::string accessoryName;
    int32_t cost = 0;         // coins
    int32_t premiumCost = 0;  // premium currency
    std::string accessoryIcon;  // name of the icon sprite the menus show

    void Describe(nlohmann::ordered_json& out) const override;
};
