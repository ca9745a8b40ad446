#pragma once

#include "character/Consumable.h"
#include "shop/ShopList.h"

// The power-ups page: one row per kind the power-up catalogue has, in the order of their values,
// bought as counted stock.
class ShopItemList final : public ShopList {
    PLATFORM_COMPONENT(ShopItemList)
public:
    void Populate() override;
    void RefreshButton(ShopItemListItem& row, Consumable& c);
    void Buy(Consumable& c);
};
