#pragma once

#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace platform {
class AudioMixer;
class Engine;
class SceneObject;
}
class Character;
struct ThemeData;

namespace content {

// The music player's template in the template library: the player with the mixer, one looping source
// per stem routed to the music group (stem 0 starts with the menu theme), and the game's characters
// and themes for the catalogues.
platform::Ref<platform::SceneObject> BuildMusicPlayerTemplate(platform::Engine& engine,
                                                              std::shared_ptr<platform::AudioMixer> mixer,
                                                              std::vector<platform::Ref<Character>> characters,
                                                              std::vector<std::shared_ptr<ThemeData>> themes);

} // namespace content
