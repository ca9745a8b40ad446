#pragma once

#include "character/Consumable.h"

// Doubles the score multiplier while it runs, through the track manager's chain of multiplier handlers.
class Score2Multiplier final : public Consumable {
    PLATFORM_COMPONENT(Score2Multiplier)
public:
    ConsumableType GetConsumableType() override { return ConsumableType::SCORE_MULTIPLAYER; }
    void Started(CharacterInputController& c) override;
    void Ended(CharacterInputController& c) override;

    int32_t MultiplyModify(int32_t multi) { return 2 * multi; }
};
