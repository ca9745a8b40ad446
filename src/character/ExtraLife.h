#pragma once

#include "character/Consumable.h"

// One more life, up to three; at three or more it is worth 10 coins instead.
class ExtraLife final : public Consumable {
    PLATFORM_COMPONENT(ExtraLife)
public:
    static constexpr int32_t k_MaxLives = 3;
    static constexpr int32_t k_CoinValue = 10;

    ConsumableType GetConsumableType() override { return ConsumableType::EXTRALIFE; }
    // From the reserve slot only below full health; a pickup on the track is taken whatever the lives.
    bool CanBeUsed(CharacterInputController& c) override;
    void Started(CharacterInputController& c) override;
};
