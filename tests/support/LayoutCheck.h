#pragma once

namespace platform {
class Engine;
}

namespace testing_support {

// Lays every shown canvas out on a screen of `width` x `height` pixels and checks what a player would
// see go wrong: each visible text's laid-out lines fit inside its rectangle, and the rectangle lies on
// the screen (unless a scroll view shows it in part); no two controls that the pointer reaches overlap.
// Failures name the objects.
void CheckScreenLayout(platform::Engine& engine, int width, int height);

} // namespace testing_support
