#pragma once

namespace platform {
class Engine;
}

#include <vector>

namespace testing_support {

// A screen the game is laid out for: pixels across and down, and pixels per point.
struct ScreenShape {
    int width;
    int height;
    float pixelRatio = 1.0f;
};
// The desktop's window sizes (16:9, 4:3, 21:9, an upright window) and the phones' screens: 844x390,
// 667x375 points on their side and 390x844, 375x667 upright, each at two and three pixels a point.
const std::vector<ScreenShape>& EveryScreenShape();

// Lays every shown canvas out on a screen of `width` x `height` pixels and checks what a player would
// see go wrong: each visible text's laid-out lines fit inside its rectangle, and the rectangle lies on
// the screen (unless a scroll view shows it in part); no two controls that the pointer reaches overlap,
// and each is at least 44 points (pixels / `pixelRatio`) both ways, a thumb's size. Failures name the
// objects.
void CheckScreenLayout(platform::Engine& engine, int width, int height, float pixelRatio = 1.0f);
void CheckScreenLayout(platform::Engine& engine, const ScreenShape& screen);
// The same on every shape.
void CheckEveryScreenShape(platform::Engine& engine);

} // namespace testing_support
