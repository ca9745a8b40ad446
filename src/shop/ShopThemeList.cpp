/*
 * Builds a row for each theme in the catalogue, skipping empty entries. A purchase charges the
 * player, records the theme by name, saves, and rebuilds the page so that the row shows as owned.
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
        platform::Ref<ShopItemListItem> rowRef(row);
        // Held weakly so that a row does not keep its theme alive; once the theme is gone, lock
        // gives null and both closures do nothing.
        std::weak_ptr<ThemeData> good = theme;
        FinishRow(
            *row, theme->premiumCost,
            [this, good] {
                if (auto t = good.lock()) Buy(*t);
            },
            [this, rowRef, good] {
                if (auto t = good.lock(); t && rowRef) RefreshButton(*rowRef, *t);
            });
    }
}

void ShopThemeList::RefreshButton(ShopItemListItem& row, ThemeData& t) {
    CheckPrices(row, t.cost, t.premiumCost);
    CheckOwned(row, Record().themes, t.themeName);
}

void ShopThemeList::Buy(ThemeData& t) {
    PlayerData& record = Charge(t.cost, t.premiumCost);
    record.AddTheme(t.themeName);
    record.Save();
    Populate();
}
