/*
 * Gathers touch, key and swipe reports between frames and turns them into one frame's touches and
 * presses in OnInputPoll. Reported events wait in m_Events in order, while m_FingersDown follows
 * the reports at once. Each poll first ages the touches of the last frame, then sorts the keys
 * into presses and swipes, lets the front swipe report its next step, and applies events until one
 * has to wait. Swipes report through the same functions as other sources, so their touches go
 * through the same phases.
 */
#include "input/InputSystem.h"

#include "core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The phases a second event in the same poll would overwrite. The poll resets surviving touches to
// Stationary first, so one of these was set during this poll. Moved is left out, so further moves
// and an up can follow it within the frame.
bool ShownThisFrame(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

glm::vec2 Along(SwipeDirection direction) {
    switch (direction) {
    case SwipeDirection::Left: return {-1.0f, 0.0f};
    case SwipeDirection::Right: return {1.0f, 0.0f};
    case SwipeDirection::Up: return {0.0f, 1.0f};
    case SwipeDirection::Down: return {0.0f, -1.0f};
    }
    return {0.0f, 0.0f};
}

} // namespace

InputSystem::InputSystem() {
    // Starting capacities, not limits: the vectors grow beyond them when needed.
    m_Touches.reserve(10);
    m_Events.reserve(64);
    m_FingersDown.reserve(10);
    m_Swipes.reserve(8);
    m_KeyEvents.reserve(16);
    m_Pressed.reserve(16);
}

int InputSystem::TouchCount() const { return static_cast<int>(m_Touches.size()); }

// A bad index is logged and answered with a shared default touch, so the reference is valid in
// either case. A reference to a real touch holds only until the next poll, which may erase or add
// touches.
const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        static const Touch none{};
        Log::Error("There is no touch {} (there are {})", index, TouchCount());
        return none;
    }
    return m_Touches[static_cast<size_t>(index)];
}

void InputSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("A screen of {}x{} pixels makes no sense; keeping {}x{}", width, height, m_ScreenWidth,
                   m_ScreenHeight);
        return;
    }
    m_ScreenWidth = width;
    m_ScreenHeight = height;
}

void InputSystem::TouchDown(int fingerId, glm::vec2 position) { Report(EventKind::Down, fingerId, position); }
void InputSystem::TouchMove(int fingerId, glm::vec2 position) { Report(EventKind::Move, fingerId, position); }
void InputSystem::TouchUp(int fingerId, glm::vec2 position) { Report(EventKind::Up, fingerId, position); }
// The position is a placeholder that passes the finite check; Apply does not read it for a cancel.
void InputSystem::TouchCancel(int fingerId) { Report(EventKind::Cancel, fingerId, glm::vec2(0.0f)); }

void InputSystem::Report(EventKind kind, int fingerId, glm::vec2 position) {
    // Refused before either list changes; a NaN let through would stay in the touch's position and
    // spread into its later deltas.
    if (!Finite(position)) {
        Log::Error("A touch event of finger {} at a position that is not a number was ignored", fingerId);
        return;
    }
    auto down = std::find(m_FingersDown.begin(), m_FingersDown.end(), fingerId);
    // A repeated down adds no second entry, so a single up is enough to clear the finger.
    if (kind == EventKind::Down && down == m_FingersDown.end()) m_FingersDown.push_back(fingerId);
    if ((kind == EventKind::Up || kind == EventKind::Cancel) && down != m_FingersDown.end()) m_FingersDown.erase(down);
    m_Events.push_back({kind, fingerId, position});
}

bool InputSystem::IsFingerDown(int fingerId) const {
    return std::find(m_FingersDown.begin(), m_FingersDown.end(), fingerId) != m_FingersDown.end();
}

void InputSystem::QueueSwipe(SwipeDirection direction) { m_Swipes.push_back(direction); }

int InputSystem::SwipeFramesLeft() const {
    // m_SwipeStep counts the steps the front swipe has already played: two queued swipes with
    // three steps played leave 2 * 4 - 3 = 5 frames.
    return m_Swipes.empty() ? 0 : static_cast<int>(m_Swipes.size()) * k_SwipeFrames - m_SwipeStep;
}

Touch* InputSystem::Find(int fingerId) {
    for (Touch& touch : m_Touches) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

void InputSystem::OnInputPoll(Engine&) {
    // Touches that showed their end last frame are gone; the others rest unless moved this frame.
    m_Touches.erase(std::remove_if(m_Touches.begin(), m_Touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
                                   }),
                    m_Touches.end());
    for (Touch& touch : m_Touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    // The order matters: keys may queue a swipe, the swipe step reports an event, and the loop
    // below can then apply it, all within this frame.
    ApplyKeys();
    PlaySwipeStep();
    // Stops at the first event that must wait and keeps it with all those after it, so the order
    // holds across fingers too. A down and an up reported between two polls show as Began in this
    // frame and Ended in the next.
    size_t applied = 0;
    while (applied < m_Events.size() && Apply(m_Events[applied])) ++applied;
    m_Events.erase(m_Events.begin(), m_Events.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool InputSystem::Apply(const Event& event) {
    Touch* touch = Find(event.fingerId);
    if (touch && ShownThisFrame(touch->phase)) return false;
    switch (event.kind) {
    case EventKind::Down:
        if (!touch) {
            m_Touches.push_back({event.fingerId, event.position, glm::vec2(0.0f), TouchPhase::Began});
            return true;
        }
        // The source missed an up: the finger just moves on.
        [[fallthrough]];
    case EventKind::Move:
        if (touch) {
            // Added up, so the delta covers the whole frame: from x = 100, moves to 110 and 125
            // give 10 + 15 = 25.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = TouchPhase::Moved;
        }
        // An event for a finger without a touch counts as applied; returning false would hold up
        // the queue behind it.
        return true;
    case EventKind::Up:
        if (touch) {
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = TouchPhase::Ended;
        }
        return true;
    case EventKind::Cancel:
        if (touch) touch->phase = TouchPhase::Cancelled;
        return true;
    }
    return true;
}

void InputSystem::KeyDown(Key key) { m_KeyEvents.push_back(key); }

bool InputSystem::WasPressed(Key key) const { return std::find(m_Pressed.begin(), m_Pressed.end(), key) != m_Pressed.end(); }

// Erases from the vector that Presses() refers to, so a loop over Presses() must not simply carry
// on after this call.
void InputSystem::TakeKey(Key key) { m_Pressed.erase(std::remove(m_Pressed.begin(), m_Pressed.end(), key), m_Pressed.end()); }

std::optional<SwipeDirection> InputSystem::SwipeOf(Key key) {
    switch (key) {
    case Key::Left:
    case Key::A:
    case Key::PadLeft: return SwipeDirection::Left;
    case Key::Right:
    case Key::D:
    case Key::PadRight: return SwipeDirection::Right;
    case Key::Up:
    case Key::W:
    case Key::Space:
    case Key::PadUp:
    case Key::PadA: return SwipeDirection::Up;
    case Key::Down:
    case Key::S:
    case Key::PadDown:
    case Key::PadB: return SwipeDirection::Down;
    default: return std::nullopt;
    }
}

void InputSystem::ApplyKeys() {
    // A press lasts one frame, whether it was taken or not.
    m_Pressed.clear();
    for (Key key : m_KeyEvents) {
        std::optional<SwipeDirection> swipe = m_KeysAreSwipes ? SwipeOf(key) : std::nullopt;
        if (swipe) {
            // Swipes are not merged as presses are: a direction key reported twice before a poll
            // queues two swipes.
            QueueSwipe(*swipe);
        } else if (!WasPressed(key)) {
            m_Pressed.push_back(key);
        }
    }
    m_KeyEvents.clear();
}

void InputSystem::PlaySwipeStep() {
    if (m_Swipes.empty()) return;
    glm::vec2 start(static_cast<float>(m_ScreenWidth) * 0.5f, static_cast<float>(m_ScreenHeight) * 0.5f);
    // The width sets the length of vertical swipes too. At 1280x720 a swipe up drags 128 pixels:
    // it starts at (640, 360) and moves to (640, 424), then (640, 488).
    glm::vec2 drag = Along(m_Swipes.front()) * (k_SwipeLength * static_cast<float>(m_ScreenWidth));
    switch (m_SwipeStep) {
    case 0: TouchDown(k_SwipeFingerId, start); break;
    case 1: TouchMove(k_SwipeFingerId, start + drag * 0.5f); break;
    case 2: TouchMove(k_SwipeFingerId, start + drag); break;
    // Lifts where the last move ended, so the final frame adds no movement.
    default: TouchUp(k_SwipeFingerId, start + drag); break;
    }
    // The next queued swipe starts with the following poll, when this one's ended touch has been
    // removed and the finger is free again.
    if (++m_SwipeStep == k_SwipeFrames) {
        m_SwipeStep = 0;
        m_Swipes.erase(m_Swipes.begin());
    }
}

} // namespace platform
