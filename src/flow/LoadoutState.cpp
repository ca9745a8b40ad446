#include "flow/LoadoutState.h"

#include "character/CharacterInputController.h"
#include "character/ConsumableDatabase.h"
#include "character/PlayerData.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/Modifier.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "track/TrackManager.h"

LoadoutState::LoadoutState() : m_CurrentModifier(std::make_shared<Modifier>()) {}

void LoadoutState::StartGame() {
    if (GameManager* owner = manager.Get()) owner->SwitchState("Game");
}

void LoadoutState::SetModifier(std::shared_ptr<Modifier> modifier) { m_CurrentModifier = std::move(modifier); }

void LoadoutState::Exit(AState* to) {
    auto* run = dynamic_cast<GameState*>(to);
    if (!run) return;
    run->currentModifier = std::move(m_CurrentModifier);
    m_CurrentModifier = std::make_shared<Modifier>();

    if (m_PowerupToUse == ConsumableType::NONE) return;
    PlayerData* record = PlayerData::instance();
    Consumable* catalogued = ConsumableDatabase::GetConsumbale(m_PowerupToUse);
    TrackManager* track = run->trackManager.Get();
    CharacterInputController* controller = track ? track->characterController.Get() : nullptr;
    // Stock runs out between visits only through a new save; without any, nothing is brought.
    if (!record || !record->consumables.count(m_PowerupToUse) || !catalogued || !controller) return;
    record->Consume(m_PowerupToUse);
    platform::SceneObject& made = GetEngine().Copy(catalogued->Owner());
    made.SetActive(false);
    controller->inventory = made.GetComponent<Consumable>();
}
