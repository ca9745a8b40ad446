#pragma once

#include "shop/ShopList.h"

struct ThemeData;

// The themes page: one row per theme of the catalogue; a bought one shows "Owned".
class ShopThemeList final : public ShopList {
    PLATFORM_COMPONENT(ShopThemeList)
public:
    void Populate() override;
    void RefreshButton(ShopItemListItem& row, ThemeData& t);
    void Buy(ThemeData& t);
};
