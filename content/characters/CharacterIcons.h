#pragma once

#include "content/characters/CharacterLooks.h"

#include <memory>
#include <string>

namespace platform {
class Sprite;
}

namespace content {

// The faces the menus show for the characters, drawn in their colours.
enum class PortraitShape { Cat, Fox, Rabbit, Owl };
// The pictures of the accessories, drawn in their colours.
enum class AccessoryShape { PartyHat, Scarf, Glasses, Goggles, Bandana, Headphones, Cape, Sneakers, CaptainHat, Monocle };

std::shared_ptr<platform::Sprite> CharacterPortrait(const std::string& name, PortraitShape shape, const LookColors& colors);
std::shared_ptr<platform::Sprite> AccessoryIcon(const std::string& name, AccessoryShape shape, const LookColors& colors);

} // namespace content
