/*
 * Builds the rows for the power-ups and keeps their owned counts current. These goods can be
 * bought repeatedly, so Buy charges the player, adds to the stock, saves and re-checks the
 * existing rows in place instead of rebuilding the page.
 */
#include "shop/ShopItemList.h"

#include "character/ConsumableDatabase.h"
#include "character/PlayerData.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shop/ShopItemListItem.h"

void ShopItemList::Populate() {
    ClearRows();
    for (ConsumableType type : ConsumableDatabase::ConsumableTypes()) {
        Consumable* consumable = ConsumableDatabase::GetConsumbale(type);
        if (!consumable) continue;
        ShopItemListItem* row = AddRow(prefabItem, consumable->GetConsumableName());
        if (!row) return;
        Fill(*row, consumable->icon, consumable->GetConsumableName(), consumable->GetPrice());
        // The count is switched on here whatever state the row template left it in.
        if (platform::Text* count = row->countText.Get()) count->Owner().SetActive(true);
        if (platform::Text* description = row->descriptionText.Get()) description->SetText(consumable->description);
        FinishGoodRow(
            *row, consumable->GetPremiumCost(), platform::Ref<Consumable>(consumable), [this](Consumable& c) { Buy(c); },
            [this](ShopItemListItem& shown, Consumable& c) { RefreshButton(shown, c); });
    }
}

void ShopItemList::RefreshButton(ShopItemListItem& row, Consumable& c) {
    if (platform::Text* count = row.countText.Get()) {
        const auto& owned = Record().consumables;
        auto found = owned.find(c.GetConsumableType());
        // A kind with no entry in the record shows 0.
        count->SetText(std::to_string(found == owned.end() ? 0 : found->second));
    }
    CheckPrices(row, c.GetPrice(), c.GetPremiumCost());
}

void ShopItemList::Buy(Consumable& c) {
    PlayerData& record = Charge(c.GetPrice(), c.GetPremiumCost());
    record.Add(c.GetConsumableType());
    record.Save();
    // All rows are re-checked, not just the bought one, because the lower balance can put other
    // power-ups out of reach.
    Refresh();
}
