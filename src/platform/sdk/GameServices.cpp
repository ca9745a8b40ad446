#include "platform/sdk/GameServices.h"

#include "platform/core/Engine.h"

namespace platform {

GameServices* GameServices::Of(const Engine& engine) { return engine.FindSystem<GameServices>(); }

} // namespace platform
