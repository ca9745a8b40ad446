#pragma once

#include "platform/core/Component.h"
#include "session/GameSession.h"

#include <string>

namespace platform {
class CanvasGroup;
}

// The popup that asks the player to sign in to the game services: it fades in, offers "gsign"
// (sign in) and "gcancel" (not now, remembered), and fades out and destroys itself.
class AlertUI final : public platform::Component {
    PLATFORM_COMPONENT(AlertUI)
public:
    static SessionRef<AlertUI> Inst;  // the popup most recently woken

    platform::Ref<platform::CanvasGroup> _BG;  // the popup's root group, whose opacity fades

    static constexpr float k_FadeInSeconds = 0.5f;
    static constexpr float k_FadeOutSeconds = 0.3f;

    void ScreenAlpha(float val);
    void OnAlertBtnClick(const std::string& str);
    void onCloseScreen();
    void CloseScreen();

    void VisitRefs(platform::RefVisitor& visit) override { visit(_BG); }

protected:
    void OnWake() override;
    void OnStart() override;
};
