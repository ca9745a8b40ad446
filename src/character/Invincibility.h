#pragma once

#include "character/Consumable.h"

// Obstacles do no harm while it runs; the character blinks for its first duration.
class Invincibility final : public Consumable {
    PLATFORM_COMPONENT(Invincibility)
public:
    ConsumableType GetConsumableType() override { return ConsumableType::INVINCIBILITY; }
    void Started(CharacterInputController& c) override;
    // Sets the collider's flag again every tick: a shorter invincibility that ends first (the one after
    // a hit, or this one's blinking after a refresh) clears it.
    void Tick(CharacterInputController& c) override;
    void Ended(CharacterInputController& c) override;
};
