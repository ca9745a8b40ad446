/*
 * Fades the sign-in popup in, acts on the string its button sends, and fades it out again. Both
 * fades are tweens that feed ScreenAlpha, and both answers leave through onCloseScreen, whose
 * tween ends by calling CloseScreen to destroy the owning object.
 */
#include "services/AlertUI.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/NetworkReachability.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "services/GS.h"

SessionRef<AlertUI> AlertUI::Inst;

void AlertUI::OnWake() { Inst = this; }

void AlertUI::OnStart() {
    // The tween callbacks hold a Ref and look it up at each call, so one that finds the popup gone
    // does nothing.
    platform::Ref<AlertUI> self(this);
    platform::TweenSystem::Start(*this, 0.0f, 1.0f, k_FadeInSeconds, platform::Ease::Linear, [self](float value) {
        if (AlertUI* alert = self.Get()) alert->ScreenAlpha(value);
    });
}

void AlertUI::ScreenAlpha(float val) {
    if (platform::CanvasGroup* group = _BG.Get()) group->SetAlpha(val);
}

// A string other than the two tested here leaves the popup open.
void AlertUI::OnAlertBtnClick(const std::string& str) {
    if (str == "gsign") {
        if (platform::NetworkReachability::IsReachable(GetEngine())) {
            if (GS* services = GS::Inst.Get()) services->AuthenticateGPG();
        } else if (GS* services = GS::Inst.Get()) {
            services->ShowToastMsg("Please check your internet connection.", 2);
        }
        // Offline the player gets only the toast, yet the popup still closes.
        onCloseScreen();
    } else if (str == "gcancel") {
        if (auto* store = GetEngine().FindSystem<platform::SettingsStore>()) {
            store->SetInt("playgames", 0);
            store->Flush();
        }
        onCloseScreen();
    }
}

void AlertUI::onCloseScreen() {
    platform::Ref<AlertUI> self(this);
    platform::TweenSystem::Start(
        *this, 1.0f, 0.0f, k_FadeOutSeconds, platform::Ease::Linear,
        [self](float value) {
            if (AlertUI* alert = self.Get()) alert->ScreenAlpha(value);
        },
        [self] {
            if (AlertUI* alert = self.Get()) alert->CloseScreen();
        });
}

void AlertUI::CloseScreen() { GetEngine().Destroy(Owner()); }
