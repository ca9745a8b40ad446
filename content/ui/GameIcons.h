#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace platform {
class Sprite;
}

namespace content::ui {

// The game's icons.
enum class IconShape {
    Circle, Ring, Heart, Star, Diamond, Coin, Lightning, Shield, Magnet,
    Pause, Play, ArrowLeft, ArrowRight, Cross, Check, Plus, Gear, Trophy, Share, Person, Fullscreen,
};

// Icon sprites drawn from simple shapes, white (with a few grey details) so that an image's colour
// tints them; the same shape and size give the same sprite.
class GameIcons {
public:
    static std::shared_ptr<platform::Sprite> Icon(IconShape shape, int size = 96);
    // The icon in a colour of its own (white becomes `colour`, grey its darker tone), for images whose
    // colour the game sets.
    static std::shared_ptr<platform::Sprite> Icon(IconShape shape, const glm::vec4& colour, int size = 96);
    static const char* ShapeName(IconShape shape);
};

} // namespace content::ui
