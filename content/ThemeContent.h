#pragma once

#include <memory>
#include <vector>

namespace platform {
class Engine;
}
struct ThemeData;

namespace content {

// The game's themes with their zones, pickups, clouds, sky and fog; their templates go into the
// engine's template library. Call once per engine.
std::vector<std::shared_ptr<ThemeData>> BuildThemes(platform::Engine& engine);

} // namespace content
