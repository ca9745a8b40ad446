#pragma once

#include "platform/core/EngineSystem.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen during this frame. Positions are in pixels with the origin at the
// bottom-left corner of the screen and y growing upward.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class SwipeDirection { Left, Right, Up, Down };

// Touch input and screen size as the game reads them each frame. Sources (the window backend, the
// automation interface, the synthetic swipes of keys and gamepads) report touch events at any time;
// at the start of each frame they become that frame's touches, with phases.
class InputSystem final : public EngineSystem {
public:
    InputSystem();

    int TouchCount() const;
    const Touch& GetTouch(int index) const;
    int ScreenWidth() const { return m_ScreenWidth; }
    int ScreenHeight() const { return m_ScreenHeight; }
    void SetScreenSize(int width, int height);

    // Events from the sources, applied at the next frame's input poll.
    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchUp(int fingerId, glm::vec2 position);
    void TouchCancel(int fingerId);
    // A short one-finger drag in that direction over a few frames, as a player's swipe would be.
    void QueueSwipe(SwipeDirection direction);

    void OnInputPoll(Engine& engine) override;

private:
    // Implemented in InputSystem.cpp.
    struct Event;
    std::vector<Touch> m_Touches;
    int m_ScreenWidth = 1280;
    int m_ScreenHeight = 720;
};

} // namespace platform
