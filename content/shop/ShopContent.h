#pragma once

#include "platform/core/Ref.h"

class ConsumableDatabase;

namespace platform {
class Engine;
}

namespace content {

// Registers the scene "shop": a full screen over the main scene (and its preloader overlay) with a
// page per kind of goods, rows from templates, the balances, prev/next (arrows, the pad) and close
// (Escape, B); Up/Down and Enter choose and buy.
void RegisterShop(platform::Engine& engine, platform::Ref<ConsumableDatabase> catalogue);

} // namespace content
