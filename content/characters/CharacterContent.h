#pragma once

#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace platform {
class Engine;
class SceneObject;
}
class Character;

namespace content {

// The playable characters as templates in the engine's template library, "Tiny Cat" first, each with
// its accessories, prices, sounds and animator. Call once per engine.
std::vector<platform::Ref<Character>> BuildCharacters(platform::Engine& engine);
// The look alone of the roster's character `name`, standing at `parent` as in a run, for pictures of
// it outside the game; false (nothing added) when the roster has no such character.
bool AddCharacterLook(platform::SceneObject& parent, const std::string& name);

} // namespace content
