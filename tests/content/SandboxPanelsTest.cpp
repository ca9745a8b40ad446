/*
 * Drives the sandbox SDKs (ads, game services, billing, share sheet, toasts) and checks the
 * overlay panels that stand in for their native screens. The fixture installs the sandboxes, turns
 * off their automatic answers and loads a scene holding just the overlay. A test then calls an
 * SDK, runs a few frames so that the overlay follows, and looks up panels by path. One direction
 * is tested by showing panels and measuring them, the other by pressing their controls and
 * listening for the events and callbacks the SDKs send back.
 */
#include "content/services/AlertPopup.h"
#include "content/services/SandboxPanels.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxAds.h"
#include "platform/sdk/sandbox/SandboxBilling.h"
#include "platform/sdk/sandbox/SandboxGameServices.h"
#include "platform/sdk/sandbox/SandboxNetwork.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/sdk/sandbox/SandboxShareSheet.h"
#include "platform/sdk/sandbox/SandboxToasts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"
#include "services/AlertUI.h"
#include "support/GameTest.h"
#include "support/LayoutCheck.h"

#include <functional>

using namespace platform;

namespace {

class SandboxPanelsTest : public testing_support::GameTest {
protected:
    SandboxPanelsTest() {
        ui = &engine().AddSystem(std::make_unique<UISystem>());
        engine().AddSystem(std::make_unique<TweenSystem>());
        // Each test gets its own set of sandboxes, so settings and open panels do not carry over
        // from one test to the next.
        sdks = SandboxSdks::Install(engine());
        sdks.ads->Initialize(sdks.ads->TestIds().appId);
        sdks.services->Initialize({});
        sdks.services->Activate();
        // With automatic closing and answering off, a panel stays up until the test acts on it.
        // Otherwise it could vanish before it is measured or pressed.
        sdks.ads->GetBehaviour().autoClose = false;
        sdks.services->GetBehaviour().autoAnswer = false;
        sdks.billing->GetBehaviour().autoAnswer = false;
        // The store's product is added and the game's id mapped to it before billing is
        // initialized. A purchase of game_coin4 then shows the title and price of coins.big.
        sdks.billing->AddProduct({"coins.big", "250,000 Coins", "$9.99"});
        sdks.billing->MapProductId("game_coin4", SandboxBilling::k_StoreName, "coins.big");
        sdks.billing->Initialize({false, false, StoreSearch::BestFit, {}});
        engine().RegisterScene("Splash", [](Scene& scene) { content::BuildSandboxOverlay(scene); });
        engine().LoadScene("Splash");
        // LoadScene only files a request; this call carries it out, and the frame after it lets
        // the overlay take its first state.
        engine().ApplySceneRequests();
        Frames(1);
    }
    // Paths are relative to the overlay's root, so "Sign In/Cancel" finds "Sandbox Overlay/Sign
    // In/Cancel".
    SceneObject& At(const std::string& path) {
        SceneObject* object = engine().Find("Sandbox Overlay/" + path);
        if (!object) ADD_FAILURE() << "no " << path;
        return *object;
    }
    // Asks about the whole hierarchy, so an active child of a hidden panel does not count as
    // shown.
    bool Shown(const std::string& path) { return At(path).IsActiveInHierarchy(); }
    // Presses through the button itself, which can refuse. The condition runs before the message
    // is put together, so a failure prints the reason the button gave.
    void Press(const std::string& path) {
        std::string reason;
        EXPECT_TRUE(At(path).GetComponent<Button>()->Press(&reason)) << path << ": " << reason;
    }
    // Every shown rectangle of the overlay lies on the screen, and every shown text fits its rectangle.
    void ExpectOnScreen(const std::string& what) { ExpectOnScreen(what, *engine().Find("Sandbox Overlay")); }
    // On the desktop's and the phones' screens.
    void ExpectOnScreen(const std::string& what, SceneObject& root) {
        for (const testing_support::ScreenShape& screen : testing_support::EveryScreenShape()) {
            ExpectOnScreen(screen.width, screen.height, screen.pixelRatio, what, root);
        }
    }
    // The root must carry the Canvas, because its scale factor is needed to measure the texts.
    void ExpectOnScreen(int width, int height, float ratio, const std::string& what, SceneObject& root) {
        SCOPED_TRACE(what + " at " + std::to_string(width) + "x" + std::to_string(height));
        ui->SetScreenSize(width, height, ratio);
        // The layout has to be redone after the size changes and before any rectangle is read, or
        // the checks would see the previous screen.
        ui->UpdateLayout();
        std::vector<UiRect*> rects;
        root.GetComponentsInChildren(rects);
        float scale = root.GetComponent<Canvas>()->ScaleFactor(width, height, ratio);
        for (UiRect* rect : rects) {
            std::string path = rect->Owner().Path();
            EXPECT_TRUE(rect->WasLaidOut()) << path;
            // Half a pixel of slack on each edge allows for rounding in the layout.
            EXPECT_GE(rect->ScreenMin().x, -0.5f) << path;
            EXPECT_GE(rect->ScreenMin().y, -0.5f) << path;
            EXPECT_LE(rect->ScreenMax().x, width + 0.5f) << path;
            EXPECT_LE(rect->ScreenMax().y, height + 0.5f) << path;
            // A control a thumb must hit: 44 points both ways (the banner's height is the ad network's).
            if (rect->Owner().GetComponent<Button>() && rect->Owner().Name() != "Banner") {
                // Rectangles are in pixels, so dividing by the pixel ratio gives points: at ratio
                // 2 a button 88 pixels wide is 44 points.
                glm::vec2 points = (rect->ScreenMax() - rect->ScreenMin()) / ratio;
                EXPECT_TRUE(points.x >= 44.0f - 0.5f && points.y >= 44.0f - 0.5f) << path << " is " << points.x << "x" << points.y << " points";
            }
            Text* text = rect->Owner().GetComponent<Text>();
            if (!text || text->GetText().empty()) continue;
            TextLayout layout;
            // The text is laid out in its own rectangle at the canvas's scale. A failed assertion
            // leaves only this helper, and the caller goes on with the next screen.
            ASSERT_TRUE(text->Layout(UiBox{rect->ScreenMin(), rect->ScreenMax(), glm::vec2(scale)}, layout));
            EXPECT_LE(layout.Width(), rect->ScreenMax().x - rect->ScreenMin().x + 1.0f) << path;
            for (const LaidLine& line : layout.Lines()) {
                // The baseline of each line must lie inside the rectangle, so a text that wraps
                // into too many lines fails even when its width fits.
                EXPECT_GE(line.baseline, rect->ScreenMin().y) << path << " \"" << text->GetText() << "\"";
                EXPECT_LE(line.baseline, rect->ScreenMax().y) << path;
            }
        }
    }
    UISystem* ui = nullptr;
    SandboxSdks sdks;
};

TEST_F(SandboxPanelsTest, EachPanelShowsWhileItsSandboxHasItOnScreenAndFitsEveryScreenSize) {
    struct Case {
        const char* what;
        const char* panel;
        std::function<void(SandboxSdks&)> show;
    };
    // Held outside the lambdas so that the ads outlive the step that creates them and are still
    // there when the panels are measured.
    std::shared_ptr<BannerView> banner;
    std::shared_ptr<InterstitialAd> interstitial;
    const AdUnitIds ids = sdks.ads->TestIds();
    // The order matters: several cases first close or answer what an earlier one left open, such
    // as the leaderboard case, which accepts the consent of the sign-in case.
    const Case cases[] = {
        {"banner", "Banner",
         [&](SandboxSdks& s) {
             banner = s.ads->CreateBanner(ids.bannerUnitId, AdSize::SmartBanner, AdPosition::Bottom);
             banner->LoadAd({});
         }},
        {"interstitial", "Interstitial",
         [&](SandboxSdks& s) {
             interstitial = s.ads->CreateInterstitial(ids.interstitialUnitId);
             interstitial->LoadAd({});
             // Frames pass between loading and showing to give the load time to finish.
             Frames(5);
             interstitial->Show();
         }},
        {"rewarded video", "Rewarded Video",
         [&](SandboxSdks& s) {
             s.ads->CloseInterstitial();  // one full-screen ad at a time
             s.ads->RewardedVideo().LoadAd({}, ids.rewardedUnitId);
             Frames(5);
             s.ads->RewardedVideo().Show();
         }},
        {"sign-in consent", "Sign In", [](SandboxSdks& s) { s.services->Authenticate(nullptr); }},
        {"leaderboard", "Leaderboard",
         [&](SandboxSdks& s) {
             s.services->AnswerConsent(true);
             s.services->ReportScore(1234567, "CgkIabcdefghEAIQAQ", nullptr);
             s.services->NameLeaderboard("CgkIabcdefghEAIQAQ", "Richest runners: coin balances");
             s.services->ShowLeaderboard("CgkIabcdefghEAIQAQ");
         }},
        {"purchase confirmation", "Purchase",
         [](SandboxSdks& s) {
             s.services->CloseLeaderboard();
             s.billing->PurchaseProduct("game_coin4", "");
         }},
        {"share sheet", "Share",
         [](SandboxSdks& s) {
             // Declines the purchase left open by the case before.
             s.billing->AnswerConfirmation(false);
             std::string error;
             s.share->SetKey("autoAnswer", "no", error);  // the player reads it
             s.share->Share({"Vontels Runner 0.1", "My best run in Vontels Runner scored 12345. Can you beat it?\nhttps://example.invalid/app", ""});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Checked before the case acts, so a panel that was up all along cannot pass as shown by
        // it.
        EXPECT_FALSE(Shown(c.panel));
        c.show(sdks);
        Frames(5);
        EXPECT_TRUE(Shown(c.panel));
        // Measures the whole overlay, so panels still open from earlier cases are checked as well.
        ExpectOnScreen(c.what);
    }
    // The leaderboard was closed two cases ago, but its labels keep their last texts. The score
    // 1234567 appears with its thousands grouped.
    EXPECT_EQ(At("Leaderboard/Card/Rows/Text").GetComponent<Text>()->GetText(), "1.  Sandbox Player    1,234,567");
    EXPECT_EQ(At("Leaderboard/Card/Board").GetComponent<Text>()->GetText(), "Richest runners: coin balances");
    EXPECT_EQ(At("Purchase/Card/Product").GetComponent<Text>()->GetText(), "250,000 Coins");
    EXPECT_EQ(At("Purchase/Card/Price").GetComponent<Text>()->GetText(), "$9.99");
    // Four toasts compete for three slots: slot 0 takes number 3, slot 2 takes number 1, and
    // number 0 has no slot left.
    for (int i = 0; i < 4; ++i) sdks.toasts->Show("Toast number " + std::to_string(i), 2);
    Frames(1);
    // Three slots, the newest lowest.
    EXPECT_EQ(At("Toast 0/Text").GetComponent<Text>()->GetText(), "Toast number 3");
    EXPECT_EQ(At("Toast 2/Text").GetComponent<Text>()->GetText(), "Toast number 1");
    ExpectOnScreen("toasts");
    // With the frame above, 62 frames have passed since the toasts were shown, enough to outlast
    // their duration of 2.
    Frames(61);
    EXPECT_FALSE(Shown("Toast 0"));
}

TEST_F(SandboxPanelsTest, TheSignInAlertFitsEveryScreenSizeToo) {
    Ref<AlertUI> alert = content::BuildAlertPopupTemplate(engine());
    SceneObject& popup = engine().Copy(alert->Owner());
    Frames(20);
    // The popup is a copy of its own, not part of the overlay, so it is passed as the root to
    // measure.
    ExpectOnScreen("alert", popup);
}

TEST_F(SandboxPanelsTest, ThePanelsControlsAreThePlayersAnswers) {
    std::vector<std::string> heard;
    RewardedVideoAd& video = sdks.ads->RewardedVideo();
    video.closed.AddListener([&] { heard.push_back("video closed"); });
    video.rewarded.AddListener([&](const AdReward&) { heard.push_back("rewarded"); });
    video.LoadAd({}, sdks.ads->TestIds().rewardedUnitId);
    Frames(5);
    video.Show();
    // The close works once the video has started.
    std::string reason;
    // No frame has run since Show, so the button must refuse the press.
    EXPECT_FALSE(At("Rewarded Video/Close").GetComponent<Button>()->Press(&reason));
    Frames(5);
    EXPECT_EQ(At("Rewarded Video/Card/Countdown").GetComponent<Text>()->GetText(), "Reward in 5 s");
    Press("Rewarded Video/Close");
    Frames(1);
    EXPECT_FALSE(Shown("Rewarded Video"));
    // Closed before the countdown ended, the video reports its closing and no reward.
    EXPECT_EQ(heard, std::vector<std::string>{"video closed"});

    auto interstitial = sdks.ads->CreateInterstitial(sdks.ads->TestIds().interstitialUnitId);
    interstitial->events.closed.AddListener([&] { heard.push_back("interstitial closed"); });
    interstitial->LoadAd({});
    Frames(5);
    interstitial->Show();
    Frames(5);
    Press("Interstitial/Close");
    // No frame runs between the press and this check, so the event must be sent during the press.
    EXPECT_EQ(heard.back(), "interstitial closed");

    std::vector<bool> answers;
    // Starts a new sign-in and runs one frame so that its panel is up before the answer. Each
    // result is appended, which keeps the answers in the order they were asked.
    auto ask = [&] {
        sdks.services->Authenticate([&](bool success) { answers.push_back(success); });
        Frames(1);
    };
    ask();
    Press("Sign In/Cancel");
    // The keys answer too: Escape cancels...
    ask();
    // The open panel is the dialog that keys go to, which is how Escape reaches it.
    EXPECT_NE(ui->KeyScopeDialog(), nullptr);
    EXPECT_TRUE(ui->HandleKey(Key::Escape));
    ask();
    Press("Sign In/Continue");
    // Cancel and Escape each give false and Continue gives true. The extra parentheses keep the
    // macro from splitting the list at its commas.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    // ...and Enter presses the focused button.
    sdks.services->ShowLeaderboard("CgkIabcdefghEAIQAQ");
    Frames(1);
    ASSERT_NE(ui->FocusedControl(), nullptr);
    EXPECT_EQ(ui->FocusedControl()->Owner().Path(), "Sandbox Overlay/Leaderboard/Close");
    EXPECT_TRUE(ui->HandleKey(Key::Enter));  // shows the ring
    EXPECT_TRUE(ui->HandleKey(Key::Enter));
    Frames(1);
    // With the leaderboard closed, no dialog holds the keys any more.
    EXPECT_EQ(ui->KeyScopeDialog(), nullptr);
    EXPECT_FALSE(Shown("Leaderboard"));
    EXPECT_FALSE(Shown("Sign In"));

    sdks.billing->events.purchaseSucceeded.AddListener([&](const Purchase& bought) { heard.push_back("bought " + bought.productId); });
    sdks.billing->events.purchaseFailed.AddListener([&](int code, const std::string&) { heard.push_back("failed " + std::to_string(code)); });
    // The same product is bought twice, first declined and then accepted, with frames after each
    // press for the result to arrive.
    for (const char* answer : {"Purchase/Cancel", "Purchase/Buy"}) {
        sdks.billing->PurchaseProduct("game_coin4", "");
        Frames(1);
        Press(answer);
        Frames(10);
        EXPECT_FALSE(Shown("Purchase"));
    }
    // Only the last two entries count, as the ads above have already added theirs. The purchase is
    // reported under the game's id, game_coin4, not the store's coins.big.
    EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()), (std::vector<std::string>{"failed 1", "bought game_coin4"}));
}

} // namespace
