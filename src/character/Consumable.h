#pragma once

#include "platform/core/Component.h"

#include <cstdint>

// Base of the power-up kinds. Only what the player record and the catalogue need is here so far;
// the timed effects, prices and icons come with the power-ups themselves.
class Consumable : public platform::Component {
public:
    // Stored as int32 in the saved game, so values outside the list are kept as they are.
    enum class ConsumableType : int32_t {
        NONE = 0,
        COIN_MAG = 1,
        SCORE_MULTIPLAYER = 2,
        INVINCIBILITY = 3,
        EXTRALIFE = 4,
        MAX_COUNT = 5,
    };

    virtual ConsumableType GetConsumableType() = 0;
};

using ConsumableType = Consumable::ConsumableType;
