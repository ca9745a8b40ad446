#pragma once

#include "character/Consumable.h"
#include "flow/AState.h"

#include <memory>

class Modifier;

// The screen before a run, registered as "Loadout": the player's choices for the next run. What it
// hands to the run state when it leaves for it is the run modifier and, from the player's stock, the
// power-up to bring. The screen itself comes with its own work; until then entering and ticking it do
// nothing.
class LoadoutState final : public AState {
    PLATFORM_COMPONENT(LoadoutState)
public:
    LoadoutState();

    void Enter(AState*) override {}
    void Exit(AState* to) override;
    void Tick() override {}
    std::string GetName() override { return "Loadout"; }

    // The run control.
    void StartGame();
    // The rules of the next run; the hand-over gives them to the run and starts the next from the base.
    void SetModifier(std::shared_ptr<Modifier> modifier);
    // The power-up the next run brings, NONE for none.
    ConsumableType powerupToUse() const { return m_PowerupToUse; }
    void powerupToUse(ConsumableType type) { m_PowerupToUse = type; }

private:
    ConsumableType m_PowerupToUse = ConsumableType::NONE;  // kept between visits
    std::shared_ptr<Modifier> m_CurrentModifier;
};
