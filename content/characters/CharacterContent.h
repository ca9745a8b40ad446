#pragma once

#include "platform/core/Ref.h"

#include <vector>

namespace platform {
class Engine;
}
class Character;

namespace content {

// The playable characters as templates in the engine's template library, "Tiny Cat" first, each with
// its accessories, prices, sounds and animator. Call once per engine.
std::vector<platform::Ref<Character>> BuildCharacters(platform::Engine& engine);

} // namespace content
