#include "shop/ShopItemList.h"

#include "character/ConsumableDatabase.h"
#include "character/PlayerData.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shop/ShopItemListItem.h"

const std::array<ConsumableType, 6> ShopItemList::s_ConsumablesTypes{
    ConsumableType::NONE,          ConsumableType::COIN_MAG,  ConsumableType::SCORE_MULTIPLAYER,
    ConsumableType::INVINCIBILITY, ConsumableType::EXTRALIFE, ConsumableType::MAX_COUNT,
};

void ShopItemList::Populate() {
    ClearRows();
    for (ConsumableType type : s_ConsumablesTypes) {
        Consumable* consumable = ConsumableDatabase::GetConsumbale(type);
        if (!consumable) continue;
        ShopItemListItem* row = AddRow(prefabItem, consumable->GetConsumableName());
        if (!row) return;
        Fill(*row, consumable->icon, consumable->GetConsumableName(), consumable->GetPrice());
        if (platform::Text* count = row->countText.Get()) count->Owner().SetActive(true);
        if (platform::Text* description = row->descriptionText.Get()) description->SetText(consumable->description);
        platform::Ref<ShopItemListItem> rowRef(row);
        platform::Ref<Consumable> good(consumable);
        FinishRow(
            *row, consumable->GetPremiumCost(),
            [this, good] {
                if (Consumable* c = good.Get()) Buy(*c);
            },
            [this, rowRef, good] {
                if (rowRef && good) RefreshButton(*rowRef, *good);
            });
    }
}

void ShopItemList::RefreshButton(ShopItemListItem& row, Consumable& c) {
    if (platform::Text* count = row.countText.Get()) {
        const auto& owned = Record().consumables;
        auto found = owned.find(c.GetConsumableType());
        count->SetText(std::to_string(found == owned.end() ? 0 : found->second));
    }
    CheckPrices(row, c.GetPrice(), c.GetPremiumCost());
}

void ShopItemList::Buy(Consumable& c) {
    PlayerData& record = Charge(c.GetPrice(), c.GetPremiumCost());
    record.Add(c.GetConsumableType());
    record.Save();
    Refresh();
}
