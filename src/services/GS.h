#pragma once

#include "platform/core/Component.h"
#include "session/GameSession.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Texture;
}
class AlertUI;

// The small services the menus share, for the whole life of the app: the counted interstitial that
// paces full-screen ads between screens, toasts, the share message and image, the store link, the
// sign-in shortcut and the installed-app test.
class GS final : public platform::Component {
    PLATFORM_COMPONENT(GS)
public:
    static SessionRef<GS> Inst;  // set when it wakes

    platform::Ref<AlertUI> alertPrefeb;         // the sign-in alert popup's template
    std::shared_ptr<platform::Texture> gameIcon;  // attached to shares
    std::string GameIconPath;   // the share image written at start; empty when it could not be written
    std::string shareMessage = "Shared message";
    // Optional: what a share says instead once the player has a best run, "{}" standing for its score.
    std::string shareBestMessage;
    std::string _androidAppLink;  // the app's store page, appended to shares
    bool fromSplash = false;      // from waking until the dashboard is first entered
    int32_t Counter = 0;          // counted-interstitial requests since launch
    int32_t targetCounter = 0;    // the current divisor, 6 to 9

    static constexpr const char* k_IconFileName = "gameicon.png";

    void ShowInterstialADD();
    void ShowToastMsg(const std::string& str, int duration);
    void AuthenticateGPG();
    bool isAppInstall(const std::string& packageName);

    void VisitRefs(platform::RefVisitor& visit) override { visit(alertPrefeb); }
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
    void OnStart() override;

private:
    void DrawTargetCounter();
    void WriteGameIcon();
};
