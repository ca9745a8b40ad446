#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Engine;
}
struct ThemeData;

namespace content {

// The game's themes with their zones, pickups, clouds, sky and fog; their templates go into the
// engine's template library. Call once per engine.
std::vector<std::shared_ptr<ThemeData>> BuildThemes(platform::Engine& engine);
// The names of the themes BuildThemes makes, in its order, without building them: what the checks
// that run on every theme walk.
std::vector<std::string> ThemeNames();

} // namespace content
