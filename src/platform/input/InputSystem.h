#pragma once

#include "core/EngineSystem.h"
#include "input/Key.h"

#include <glm/glm.hpp>

#include <optional>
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
//
// A touch shows every phase it goes through: Began on the frame of its down, then Moved (the frame
// had moves) or Stationary, then Ended (or Cancelled) on the frame of its up, and it is gone the frame
// after. Several moves within a frame make one Moved; an event that would hide a phase (a move or an
// up in the frame the touch began, a down in the frame the same finger ended) waits for the next
// frame, and so do the events reported after it.
//
// Key and pad-button presses are reported the same way and become the presses of the next frame. While
// keys are swipes (the game turns that on while a run is going) the direction keys play swipes instead:
// the arrows, W A S D and Space, the pad's directions and its A and B buttons.
class InputSystem final : public EngineSystem {
public:
    // The finger the synthetic swipes use, apart from the window's and the automation's.
    static constexpr int k_SwipeFingerId = 100;
    // How far a synthetic swipe drags, as a fraction of the screen width; the game takes a drag of
    // more than 0.01 of it as a swipe.
    static constexpr float k_SwipeLength = 0.1f;
    // Frames a synthetic swipe lasts: down, two moves, up.
    static constexpr int k_SwipeFrames = 4;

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
    // Swipes queued together play one after another.
    void QueueSwipe(SwipeDirection direction);

    // Whether the sources hold this finger down, counting events not applied yet.
    bool IsFingerDown(int fingerId) const;
    // Frames until every queued swipe has played.
    int SwipeFramesLeft() const;

    // A key went down (repeats of a held key are not presses). Applied at the next frame's input poll.
    void KeyDown(Key key);
    // Pressed this frame and not taken yet.
    bool WasPressed(Key key) const;
    bool AnyKeyPressed() const { return !m_Pressed.empty(); }
    // This frame's presses not taken yet, in the order they came.
    const std::vector<Key>& Presses() const { return m_Pressed; }
    // Marks this frame's press of `key` as acted on, so that nothing else acts on it too.
    void TakeKey(Key key);
    void SetKeysAreSwipes(bool swipes) { m_KeysAreSwipes = swipes; }
    bool KeysAreSwipes() const { return m_KeysAreSwipes; }
    // The swipe a direction key plays while keys are swipes, or none.
    static std::optional<SwipeDirection> SwipeOf(Key key);

    void OnInputPoll(Engine& engine) override;

private:
    enum class EventKind { Down, Move, Up, Cancel };
    struct Event {
        EventKind kind;
        int fingerId;
        glm::vec2 position;
    };

    void Report(EventKind kind, int fingerId, glm::vec2 position);
    // False when the event must wait for the next frame.
    bool Apply(const Event& event);
    Touch* Find(int fingerId);
    void PlaySwipeStep();
    void ApplyKeys();

    std::vector<Touch> m_Touches;            // in the order the fingers went down
    std::vector<Event> m_Events;             // reported, not applied yet
    std::vector<int> m_FingersDown;          // as the sources have reported them
    std::vector<SwipeDirection> m_Swipes;    // the first one is playing
    int m_SwipeStep = 0;
    std::vector<Key> m_KeyEvents;  // reported, not applied yet
    std::vector<Key> m_Pressed;    // this frame's presses, not taken yet
    bool m_KeysAreSwipes = false;
    int m_ScreenWidth = 1280;
    int m_ScreenHeight = 720;
};

} // namespace platform
