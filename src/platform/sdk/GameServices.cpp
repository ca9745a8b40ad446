/*
 * Finds the game services among the engine's systems, by type.
 */
#include "sdk/GameServices.h"

#include "core/Engine.h"

namespace platform {

GameServices* GameServices::Of(const Engine& engine) { return engine.FindSystem<GameServices>(); }

} // namespace platform
