#pragma once

#include "character/Consumable.h"
#include "shop/ShopList.h"

#include <array>

// The power-ups page: one row per kind the power-up catalogue has, bought as counted stock.
class ShopItemList final : public ShopList {
    PLATFORM_COMPONENT(ShopItemList)
public:
    // Every kind, in the order they are declared.
    static const std::array<ConsumableType, 6> s_ConsumablesTypes;

    void Populate() override;
    void RefreshButton(ShopItemListItem& row, Consumable& c);
    void Buy(Consumable& c);
};
