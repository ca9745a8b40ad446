/*
 * Grants a life or coins through the controller's counters.
 */
#include "character/ExtraLife.h"

#include "character/CharacterInputController.h"

bool ExtraLife::CanBeUsed(CharacterInputController& c) { return c.currentLife() != c.maxLife; }

void ExtraLife::Started(CharacterInputController& c) {
    Consumable::Started(c);
    // The limit is k_MaxLives, not the maxLife that CanBeUsed compares with.
    if (c.currentLife() < k_MaxLives) {
        c.currentLife(c.currentLife() + 1);
    } else {
        c.coins(c.coins() + k_CoinValue);
    }
}
