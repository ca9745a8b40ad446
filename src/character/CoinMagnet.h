#pragma once

#include "character/Consumable.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace platform {
class Collider;
}

// Pulls the coins beside the character in: each tick, the ordinary coins in a box reaching over all
// three lanes but only a thin slice along the run are handed to the collider, which draws them in.
// Premium coins are never pulled.
class CoinMagnet final : public Consumable {
    PLATFORM_COMPONENT(CoinMagnet)
public:
    static constexpr uint32_t k_LayerMask = 256;  // the coin layer 8 only
    static constexpr int k_MaxCoinsPerTick = 20;

    glm::vec3 k_HalfExtentsBox{20.0f, 1.0f, 1.0f};  // sideways, up, along the run

    ConsumableType GetConsumableType() override { return ConsumableType::COIN_MAG; }
    void Tick(CharacterInputController& c) override;

private:
    // The query's results, made once with the magnet so that no tick allocates; slots hold pointers only
    // during a tick.
    std::array<platform::Collider*, k_MaxCoinsPerTick> returnColls{};
};
