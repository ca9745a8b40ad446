#include "platform/sdk/ToastService.h"

#include "platform/core/Engine.h"

namespace platform {

ToastService* ToastService::Of(const Engine& engine) { return engine.FindSystem<ToastService>(); }

} // namespace platform
