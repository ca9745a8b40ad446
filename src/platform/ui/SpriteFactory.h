#pragma once

#include "ui/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class ShapeCanvas;

// Sprites generated in code, antialiased, and kept: the same request gives the same sprite.
class SpriteFactory {
public:
    // A white rounded rectangle with borders for sliced images (panels, buttons); radius in pixels.
    static std::shared_ptr<Sprite> RoundedPanel(int radius = 16);
    // The same with a white outline `thickness` pixels wide and a clear middle.
    static std::shared_ptr<Sprite> RoundedOutline(int radius = 16, int thickness = 3);
    // A square sprite of `size` pixels (8 to 512) that `paint` draws; kept by name and size, so
    // `paint` runs once for each.
    static std::shared_ptr<Sprite> Painted(const std::string& name, int size,
                                           const std::function<void(ShapeCanvas&)>& paint);
};

} // namespace platform
