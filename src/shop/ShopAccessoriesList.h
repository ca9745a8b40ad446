#pragma once

#include "shop/ShopList.h"

class CharacterAccessories;

// The accessories page: for each character that has accessories, a header with its name and a row per
// accessory. An accessory is owned under its character's name, ":" and its own name, so two characters'
// accessories of the same name are owned apart.
class ShopAccessoriesList final : public ShopList {
    PLATFORM_COMPONENT(ShopAccessoriesList)
public:
    platform::Ref<platform::SceneObject> headerPrefab;  // the header template; carries a ShopItemListItem

    void Populate() override;
    void RefreshButton(ShopItemListItem& row, CharacterAccessories& c, const std::string& compoundName);
    void Buy(const std::string& name, int32_t cost, int32_t premiumCost);

    void VisitRefs(platform::RefVisitor& visit) override;
};
