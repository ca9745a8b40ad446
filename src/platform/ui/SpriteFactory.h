#pragma once

#include "platform/ui/Sprite.h"

#include <memory>

namespace platform {

// Icons drawn from simple shapes, white (with a few grey details) so that an image's colour tints them.
enum class IconShape {
    Circle, Ring, Heart, Star, Diamond, Coin, Lightning, Shield, Magnet,
    Pause, Play, ArrowLeft, ArrowRight, Cross, Check, Plus, Gear, Trophy,
};

// Sprites generated in code, antialiased, and kept: the same request gives the same sprite.
class SpriteFactory {
public:
    // A white rounded rectangle with borders for sliced images (panels, buttons); radius in pixels.
    static std::shared_ptr<Sprite> RoundedPanel(int radius = 16);
    // The same with a white outline `thickness` pixels wide and a clear middle.
    static std::shared_ptr<Sprite> RoundedOutline(int radius = 16, int thickness = 3);
    static std::shared_ptr<Sprite> Icon(IconShape shape, int size = 96);
    // The icon in a colour of its own (its white times `colour`), for images whose colour the game sets.
    static std::shared_ptr<Sprite> Icon(IconShape shape, const glm::vec4& colour, int size = 96);
    static const char* ShapeName(IconShape shape);
};

} // namespace platform
