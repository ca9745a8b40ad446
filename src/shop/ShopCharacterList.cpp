/*
 * Builds the rows for the catalogue's characters and connects them to the shared list code through
 * two callbacks, Buy and RefreshButton. A purchase charges the player, records the character's
 * name and then runs Populate again, so the rows are rebuilt rather than re-checked.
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
            // Green is tested first, so a name with both words gets "x2"; a name with neither
            // keeps the template's text.
            if (character->characterName.find("Green") != std::string::npos) {
                label->SetText("x2");
            } else if (character->characterName.find("Pink") != std::string::npos) {
                label->SetText("x3");
            }
        }
        FinishGoodRow(
            *row, character->premiumCost, platform::Ref<Character>(character), [this](Character& c) { Buy(c); },
            [this](ShopItemListItem& shown, Character& c) { RefreshButton(shown, c); });
    }
}

void ShopCharacterList::RefreshButton(ShopItemListItem& row, Character& c) {
    CheckPrices(row, c.cost, c.premiumCost);
    // Ownership comes last because its "Owned" look must win over the price check.
    CheckOwned(row, Record().characters, c.characterName);
}

void ShopCharacterList::Buy(Character& c) { BuyOwned(c.cost, c.premiumCost, &PlayerData::AddCharacter, c.characterName); }
