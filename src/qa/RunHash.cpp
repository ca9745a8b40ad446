/*
 * Feeds the game's state into one digest in a fixed order, from the program-wide clocks down to
 * the track and its character, skipping what does not exist at the moment.
 */
#include "qa/RunHash.h"

#include "character/CharacterInputController.h"
#include "character/PlayerData.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "platform/core/Digest.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "track/TrackManager.h"

uint64_t RunHash::Of(platform::Engine& engine) {
    platform::Digest digest;
    const platform::EngineTime& time = engine.Time();
    digest.Add(time.time).Add(time.realTime).Add(time.timeScale);
    for (uint32_t word : engine.Random().State()) digest.Add(word);
    for (const std::string& scene : engine.LoadedSceneNames()) digest.AddText(scene);
    // With no player record nothing is added, which is not the same input as balances of zero.
    if (const PlayerData* record = PlayerData::instance()) digest.Add(record->coins).Add(record->premium);
    GameManager* manager = GameManager::instance();
    AState* top = manager ? manager->topState() : nullptr;
    digest.AddText(top ? top->GetName() : std::string());
    // The cast gives null for a null `top` as well as for any other kind of state, so neither
    // needs its own check.
    if (auto* game = dynamic_cast<GameState*>(top)) digest.Add(game->isFinished()).Add(game->isPaused());
    TrackManager* track = TrackManager::instance();
    // A track whose object or a parent is inactive adds nothing, and its character is then left
    // out too.
    if (track && track->Owner().IsActiveInHierarchy()) {
        track->AddStateTo(digest);
        if (const CharacterInputController* controller = track->characterController.Get()) controller->AddStateTo(digest);
    }
    return digest.Value();
}
