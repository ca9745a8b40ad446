/*
 * Finds the share sheet among the engine's systems, by type.
 */
#include "sdk/ShareSheet.h"

#include "core/Engine.h"

namespace platform {

ShareSheet* ShareSheet::Of(const Engine& engine) { return engine.FindSystem<ShareSheet>(); }

} // namespace platform
