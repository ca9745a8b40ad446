// A stand-in for the input facility's InputSystem.cpp, built only while that file does not exist
// (see CMakeLists.txt): enough touches for the window and the UI to work, no synthetic swipes.
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

#include <algorithm>

namespace platform {

namespace {

// One touch event as reported, held until the next OnInputPoll applies it.
struct PendingTouch {
    enum Kind { Down, Move, Up, Cancel } kind;
    int fingerId;
    glm::vec2 position;
};

// The queue is a function-local static, so all InputSystem objects share it. It has no lock, so
// events must come from the thread that polls.
std::vector<PendingTouch>& Pending() {
    static std::vector<PendingTouch> pending;
    return pending;
}

} // namespace

InputSystem::InputSystem() = default;

int InputSystem::TouchCount() const { return static_cast<int>(m_Touches.size()); }

// The index must be from 0 to TouchCount() - 1; it is not checked. The reference holds only until
// the next poll, which may move or erase touches.
const Touch& InputSystem::GetTouch(int index) const { return m_Touches[static_cast<size_t>(index)]; }

void InputSystem::SetScreenSize(int width, int height) {
    // Sizes below 1 become 1, so dividing by them stays defined.
    m_ScreenWidth = std::max(width, 1);
    m_ScreenHeight = std::max(height, 1);
}

void InputSystem::TouchDown(int fingerId, glm::vec2 position) { Pending().push_back({PendingTouch::Down, fingerId, position}); }
void InputSystem::TouchMove(int fingerId, glm::vec2 position) { Pending().push_back({PendingTouch::Move, fingerId, position}); }
void InputSystem::TouchUp(int fingerId, glm::vec2 position) { Pending().push_back({PendingTouch::Up, fingerId, position}); }
// A cancel carries no position; the poll leaves the touch where it last was.
void InputSystem::TouchCancel(int fingerId) { Pending().push_back({PendingTouch::Cancel, fingerId, {}}); }

void InputSystem::QueueSwipe(SwipeDirection) {
    static bool told = false;
    if (!told) Log::Warning("Swipes from keys and gamepads need the input facility, which this build does not have yet");
    told = true;
}

void InputSystem::OnInputPoll(Engine&) {
    // Ended and cancelled touches stay visible for one full poll interval and are dropped at the
    // start of the next.
    std::erase_if(m_Touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled; });
    for (Touch& touch : m_Touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    for (const PendingTouch& event : Pending()) {
        auto found = std::find_if(m_Touches.begin(), m_Touches.end(), [&](const Touch& touch) { return touch.fingerId == event.fingerId; });
        if (event.kind == PendingTouch::Down) {
            // A second Down for a finger still in the list is ignored.
            if (found == m_Touches.end()) m_Touches.push_back({event.fingerId, event.position, {}, TouchPhase::Began});
            continue;
        }
        if (found == m_Touches.end()) continue;
        if (event.kind == PendingTouch::Cancel) {
            found->phase = TouchPhase::Cancelled;
            continue;
        }
        // Moves within one poll add up: from x 10 to 14 and then 20 gives a delta of 10.
        found->deltaPosition += event.position - found->position;
        found->position = event.position;
        // A touch that began in this poll stays Began even if it also moved, so its start is not
        // lost; an Up overrides that with Ended.
        if (event.kind == PendingTouch::Up) {
            found->phase = TouchPhase::Ended;
        } else if (found->phase != TouchPhase::Began) {
            found->phase = TouchPhase::Moved;
        }
    }
    Pending().clear();
}

} // namespace platform
