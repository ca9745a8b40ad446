/*
 * Builds a row per catalogue character, whose buy closure charges the player and whose refresh
 * closure re-checks the button. A purchase is recorded and saved first, then the whole page is
 * rebuilt so that the bought row comes up as owned. No rows are built while there is no catalogue.
 */
#include "shop/ShopCharacterList.h"

#include "character/Character.h"
#include "character/PlayerData.h"
#include "platform/ui/Text.h"
#include "shop/ShopItemListItem.h"
#include "track/CharacterDatabase.h"

void ShopCharacterList::Populate() {
    ClearRows();
    const auto* catalogue = CharacterDatabase::dictionary();
    if (!catalogue) return;
    for (const platform::Ref<Character>& entry : *catalogue) {
        Character* character = entry.Get();
        if (!character) continue;
        ShopItemListItem* row = AddRow(prefabItem, character->characterName);
        if (!row) return;
        Fill(*row, character->icon, character->characterName, character->cost);
        // Display labels only.
        if (platform::Text* label = row->countText.Get()) {
            if (character->characterName.find("Green") != std::string::npos) {
                label->SetText("x2");
            } else if (character->characterName.find("Pink") != std::string::npos) {
                label->SetText("x3");
            }
        }
        // The closures outlive this loop, so they hold refs and test them before use instead of
        // keeping the raw pointers.
        platform::Ref<ShopItemListItem> rowRef(row);
        platform::Ref<Character> good(character);
        FinishRow(
            *row, character->premiumCost,
            [this, good] {
                if (Character* c = good.Get()) Buy(*c);
            },
            [this, rowRef, good] {
                if (rowRef && good) RefreshButton(*rowRef, *good);
            });
    }
}

void ShopCharacterList::RefreshButton(ShopItemListItem& row, Character& c) {
    CheckPrices(row, c.cost, c.premiumCost);
    // Runs after the prices, so an owned character shows as owned whatever the balances.
    CheckOwned(row, Record().characters, c.characterName);
}

void ShopCharacterList::Buy(Character& c) {
    PlayerData& record = Charge(c.cost, c.premiumCost);
    // The name added here is the key that CheckOwned looks up.
    record.AddCharacter(c.characterName);
    record.Save();
    Populate();
}
