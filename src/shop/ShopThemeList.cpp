/*
 * Builds the rows for the themes and sells them as goods owned once, under the theme's name. That
 * name is also what RefreshButton looks up in the record, so Buy and the check must use the same
 * key.
 */
#include "shop/ShopThemeList.h"

#include "character/PlayerData.h"
#include "shop/ShopItemListItem.h"
#include "track/ThemeData.h"
#include "track/ThemeDatabase.h"

void ShopThemeList::Populate() {
    ClearRows();
    const auto* catalogue = ThemeDatabase::dictionnary();
    if (!catalogue) return;
    for (const std::shared_ptr<ThemeData>& theme : *catalogue) {
        if (!theme) continue;
        ShopItemListItem* row = AddRow(prefabItem, theme->themeName);
        if (!row) return;
        Fill(*row, theme->themeIcon, theme->themeName, theme->cost);
        // The callbacks hold the theme weakly: they don't keep it alive, and once it is gone a
        // click or a refresh does nothing.
        FinishGoodRow(
            *row, theme->premiumCost, std::weak_ptr<ThemeData>(theme), [this](ThemeData& t) { Buy(t); },
            [this](ShopItemListItem& shown, ThemeData& t) { RefreshButton(shown, t); });
    }
}

void ShopThemeList::RefreshButton(ShopItemListItem& row, ThemeData& t) {
    CheckPrices(row, t.cost, t.premiumCost);
    CheckOwned(row, Record().themes, t.themeName);
}

void ShopThemeList::Buy(ThemeData& t) { BuyOwned(t.cost, t.premiumCost, &PlayerData::AddTheme, t.themeName); }
