/*
 * Builds a list with a header row for each character that has accessories and a row for each
 * accessory below it. A row's button leads to Buy, which charges the player record, adds the
 * accessory, saves and refreshes the list. The compound name built in Populate ties these steps
 * together, as it is both what Buy stores and what RefreshButton looks up.
 */
#include "shop/ShopAccessoriesList.h"

#include "character/Character.h"
#include "character/CharacterAccessories.h"
#include "character/PlayerData.h"
#include "platform/ui/Text.h"
#include "shop/ShopItemListItem.h"
#include "track/CharacterDatabase.h"

void ShopAccessoriesList::Populate() {
    ClearRows();
    const auto* catalogue = CharacterDatabase::dictionary();
    if (!catalogue) return;
    for (const platform::Ref<Character>& entry : *catalogue) {
        Character* character = entry.Get();
        if (!character || character->accessories.empty()) continue;
        ShopItemListItem* header = AddRow(headerPrefab, character->characterName);
        if (!header) return;
        if (platform::Text* name = header->nameText.Get()) name->SetText(character->characterName);
        for (const platform::Ref<CharacterAccessories>& worn : character->accessories) {
            CharacterAccessories* accessory = worn.Get();
            if (!accessory) continue;
            // For a character "Cat" with a "Hat" this gives "Cat:Hat", so accessories of the same
            // name on two characters stay apart. Player records hold names in this form.
            std::string compoundName = character->characterName + ":" + accessory->accessoryName;
            ShopItemListItem* row = AddRow(prefabItem, compoundName);
            if (!row) return;
            Fill(*row, accessory->accessoryIcon, accessory->accessoryName, accessory->cost);
            // The callbacks outlive this loop, so they hold Refs and test them before use. Buy
            // gets the prices copied here, while a refresh reads the accessory's current ones.
            platform::Ref<ShopItemListItem> rowRef(row);
            platform::Ref<CharacterAccessories> good(accessory);
            int32_t cost = accessory->cost;
            int32_t premiumCost = accessory->premiumCost;
            FinishRow(
                *row, premiumCost, [this, compoundName, cost, premiumCost] { Buy(compoundName, cost, premiumCost); },
                [this, rowRef, good, compoundName] {
                    if (rowRef && good) RefreshButton(*rowRef, *good, compoundName);
                });
        }
    }
}

void ShopAccessoriesList::RefreshButton(ShopItemListItem& row, CharacterAccessories& c, const std::string& compoundName) {
    CheckPrices(row, c.cost, c.premiumCost);
    CheckOwned(row, Record().characterAccessories, compoundName);
}

void ShopAccessoriesList::Buy(const std::string& name, int32_t cost, int32_t premiumCost) {
    PlayerData& record = Charge(cost, premiumCost);
    record.AddAccessory(name);
    // Saved after both the charge and the new accessory, so the saved record holds the two
    // together.
    record.Save();
    Refresh();
}

void ShopAccessoriesList::VisitRefs(platform::RefVisitor& visit) {
    ShopList::VisitRefs(visit);
    // The base class visits its own references; one added to this class has to be visited here.
    visit(headerPrefab);
}
