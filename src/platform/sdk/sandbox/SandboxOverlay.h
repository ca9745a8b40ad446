#pragma once

#include "core/Component.h"

#include <vector>

namespace platform {

class Image;

class Button;
class SceneObject;
class Text;
class UiRect;

// What the sandbox SDKs show a player, kept across scene loads: the banner strip, the full-screen
// interstitial and rewarded video with their close controls, the sign-in consent panel, the
// leaderboard screen, the store's purchase confirmation and the toasts. Content assembles the objects and hands them over here; each
// frame this shows the ones the sandboxes have on screen and fills their texts, and its buttons are
// the player's answers to the sandboxes. Pieces left unset are skipped.
class SandboxOverlay final : public Component {
    PLATFORM_COMPONENT(SandboxOverlay)
public:
    Ref<SceneObject> banner;
    Ref<UiRect> bannerRect;  // moved to the top or the bottom edge as the banner asks
    Ref<Button> bannerButton;
    Ref<SceneObject> interstitial;
    Ref<Button> interstitialClose;
    Ref<SceneObject> video;
    Ref<Text> videoCountdown;
    Ref<Button> videoClose;
    Ref<SceneObject> consent;
    Ref<Button> consentContinue;
    Ref<Button> consentCancel;
    Ref<SceneObject> leaderboard;
    Ref<Text> leaderboardTitle;
    Ref<Text> leaderboardRows;
    Ref<Button> leaderboardClose;
    Ref<SceneObject> purchase;
    Ref<Text> purchaseProduct;
    Ref<Text> purchasePrice;
    Ref<Button> purchaseBuy;
    Ref<Button> purchaseCancel;
    Ref<SceneObject> share;  // the share sheet: what goes out, and the player's answer
    Ref<Image> sharePicture;
    Ref<Text> shareSubject;
    Ref<Text> shareText;
    Ref<Button> shareSend;
    Ref<Button> shareCancel;
    std::vector<Ref<Text>> toastTexts;  // slots from the bottom up; each slot's parent is shown with it
    // Canvas units: the lowest a toast sits (over the banner), and from one slot's bottom to the next.
    float toastLowest = 112.0f;
    float toastStep = 68.0f;

    void CloseInterstitial();
    void CloseVideo();
    void ClickBanner();
    void ContinueSignIn();
    void CancelSignIn();
    void CloseLeaderboard();
    void BuyPurchase();
    void CancelPurchase();
    void SendShare();
    void CancelShare();

    void VisitRefs(RefVisitor& visit) override;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowAds();
    void ShowServices();
    void ShowBilling();
    void ShowShare();
    void ShowToasts();
    // Puts the stack of `count` toasts as low as it goes without covering a control a press reaches (the
    // one just pressed, whatever the screen), else where it was.
    void PlaceToasts(size_t count);

    std::string m_ToastsShown;
    std::string m_PictureShown;  // the file the sheet's picture was read from  // the texts placed last, to place them again only when they change
};

} // namespace platform
