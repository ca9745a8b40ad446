#pragma once

#include "shop/ShopList.h"

class Character;

// The characters page: one row per character of the catalogue; a bought one shows "Owned".
class ShopCharacterList final : public ShopList {
    PLATFORM_COMPONENT(ShopCharacterList)
public:
    void Populate() override;
    void RefreshButton(ShopItemListItem& row, Character& c);
    void Buy(Character& c);
};
