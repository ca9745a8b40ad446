/*
 * Builds sprites on request and returns the same shared object for the same parameters afterwards.
 * Panels and outlines are drawn at once, while Painted stores a function that the sprite runs when
 * its pixels are first read. The caches keep their own references, so a sprite stays alive after
 * its users let go.
 */
#include "ui/SpriteFactory.h"

#include "ui/ShapeCanvas.h"

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

namespace {

const glm::vec4 k_White(1.0f);

// Panels by (kind, radius): kind -1 is a filled panel, -2 - thickness an outline.
std::map<std::pair<int, int>, std::shared_ptr<Sprite>>& Panels() {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    return cache;
}

std::map<std::pair<std::string, int>, std::shared_ptr<Sprite>>& PaintedSprites() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Sprite>> cache;
    return cache;
}

} // namespace

std::shared_ptr<Sprite> SpriteFactory::RoundedPanel(int radius) {
    radius = std::clamp(radius, 1, 256);
    // The lookup creates an empty entry that is filled below through the reference. Clamping comes
    // first, so radii 0 and 1 share one sprite.
    auto& cached = Panels()[{-1, radius}];
    if (cached) return cached;
    int size = radius * 2 + 4;
    ShapeCanvas canvas(size, size);
    float unit = static_cast<float>(size);
    canvas.Fill(ShapeCanvas::RoundedBox({0.0f, 0.0f}, {1.0f, 1.0f}, static_cast<float>(radius) / unit), k_White);
    // For radius 8 the sprite is 20 pixels wide and each border 9, which leaves 2 plain pixels in
    // the middle to stretch.
    float border = static_cast<float>(radius + 1);
    cached = std::make_shared<Sprite>("RoundedPanel" + std::to_string(radius), size, size, canvas.Bytes(), glm::vec4(border));
    return cached;
}

std::shared_ptr<Sprite> SpriteFactory::RoundedOutline(int radius, int thickness) {
    radius = std::clamp(radius, 1, 256);
    thickness = std::clamp(thickness, 1, radius);
    // Thickness 1 gives kind -3, so no outline shares a key with a filled panel.
    auto& cached = Panels()[{-2 - thickness, radius}];
    if (cached) return cached;
    int size = radius * 2 + 4;
    ShapeCanvas canvas(size, size);
    float unit = static_cast<float>(size);
    float inset = static_cast<float>(thickness) / unit;
    canvas.Fill(ShapeCanvas::RoundedBox({0.0f, 0.0f}, {1.0f, 1.0f}, static_cast<float>(radius) / unit), k_White);
    // Inset plus the smaller radius equals the outer radius, so both curves share their centres
    // and the line keeps its thickness round the corners.
    canvas.Cut(ShapeCanvas::RoundedBox({inset, inset}, {1.0f - inset, 1.0f - inset}, static_cast<float>(radius - thickness) / unit));
    float border = static_cast<float>(radius + 1);
    cached = std::make_shared<Sprite>("RoundedOutline" + std::to_string(radius), size, size, canvas.Bytes(), glm::vec4(border));
    return cached;
}

std::shared_ptr<Sprite> SpriteFactory::Painted(const std::string& name, int size,
                                               const std::function<void(ShapeCanvas&)>& paint) {
    size = std::clamp(size, 8, 512);
    // The key ignores paint: a second call with the same name and size returns the first picture,
    // whatever function it brings.
    auto& cached = PaintedSprites()[{name, size}];
    if (cached) return cached;
    // Painted when a screen first shows it: the icons of every character, accessory and theme
    // are made at start-up, and most wait for the shop.
    cached = std::make_shared<Sprite>(name, size, size, [size, paint] {
        ShapeCanvas canvas(size, size);
        paint(canvas);
        return canvas.Bytes();
    });
    return cached;
}

} // namespace platform
