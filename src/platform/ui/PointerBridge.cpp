/*
 * Follows one finger through the touches of each poll and passes its phases to the UI as pointer
 * down, move, up or cancel. The first touch that begins while m_Finger is -1 claims the pointer,
 * and other fingers are ignored until that one ends or is cancelled.
 */
#include "ui/PointerBridge.h"

#include "core/Engine.h"
#include "input/InputSystem.h"
#include "ui/UISystem.h"

namespace platform {

void PointerBridge::OnInputPoll(platform::Engine& engine) {
    using platform::TouchPhase;
    auto* input = engine.FindSystem<platform::InputSystem>();
    auto* ui = engine.FindSystem<platform::UISystem>();
    if (!input || !ui) return;
    for (int i = 0; i < input->TouchCount(); ++i) {
        const platform::Touch& touch = input->GetTouch(i);
        if (m_Finger == -1 && touch.phase == TouchPhase::Began) {
            m_Finger = touch.fingerId;
            ui->PointerDown(touch.position);
            continue;
        }
        if (touch.fingerId != m_Finger) continue;
        switch (touch.phase) {
        case TouchPhase::Began:
        case TouchPhase::Stationary: break;
        case TouchPhase::Moved: ui->PointerMove(touch.position); break;
        case TouchPhase::Ended:
            ui->PointerUp(touch.position);
            // Released within the loop, so a touch that begins later in the same list can claim
            // the pointer in this poll.
            m_Finger = -1;
            break;
        case TouchPhase::Cancelled:
            ui->PointerCancel();
            m_Finger = -1;
            break;
        }
    }
}

} // namespace platform
