/*
 * Finds the toast service among the engine's systems, by type.
 */
#include "sdk/ToastService.h"

#include "core/Engine.h"

namespace platform {

ToastService* ToastService::Of(const Engine& engine) { return engine.FindSystem<ToastService>(); }

} // namespace platform
