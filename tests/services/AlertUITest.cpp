/*
 * Drives the alert popup through virtual frames, from its copying out of a template to its
 * destruction, and checks the fades, the effect of each way of answering, and that unknown choices
 * are ignored. The fixture sets up the UI system, the services and the template; Open then makes
 * the copy and keeps a reference that turns false once the popup is destroyed, which the other
 * helpers rely on. Frame counts assume 30 frames per virtual second.
 */
#include "content/services/AlertPopup.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxGameServices.h"
#include "platform/sdk/sandbox/SandboxNetwork.h"
#include "platform/sdk/sandbox/SandboxToasts.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"
#include "services/AlertUI.h"
#include "services/GS.h"
#include "support/ServicesTest.h"

#include <functional>

using namespace platform;

namespace {

class AlertUITest : public testing_support::ServicesTest {
protected:
    AlertUITest() {
        ui = &engine().AddSystem(std::make_unique<UISystem>());
        MakeServices();
        services->alertPrefeb = content::BuildAlertPopupTemplate(engine());
        sdks.services->GetBehaviour().autoAnswer = false;  // each case's consent waits, then is cancelled
        Frames(1);
    }
    // As the dashboard creates it at the first entry of a launch.
    AlertUI& Open() {
        SceneObject& dashboard = engine().CreateObject("DashboardState");
        AlertUI& alert = *engine().Copy(services->alertPrefeb->Owner(), &dashboard).GetComponent<AlertUI>();
        popup = alert;
        return alert;
    }
    // The -1 lies outside the alpha range, so a check made after the popup has gone fails instead
    // of reading through a dead reference.
    float Alpha() const { return popup ? popup->_BG->Alpha() : -1.0f; }
    // Frames until the popup is gone; how many, or -1 when it stays.
    int FramesUntilClosed(int limit = 60) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (!popup) return frame;
        }
        return -1;
    }
    UISystem* ui = nullptr;
    Ref<AlertUI> popup;
};

TEST_F(AlertUITest, ItFadesInOverHalfASecond) {
    Open();
    EXPECT_EQ(AlertUI::Inst.Get(), popup.Get());
    EXPECT_EQ(Alpha(), 0.0f);
    Frames(8);  // the tween starts the frame after the popup does, then 7/15 of its time
    EXPECT_NEAR(Alpha(), 7.0f / 15.0f, 0.01f);
    // 8 + 10 = 18 frames, past the 16 that the late start and 15 tween frames take.
    Frames(10);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(AlertUITest, EachButtonDoesItsPartAndThenThePopupFadesOutAndGoes) {
    struct Case {
        const char* name;
        std::function<void(AlertUI&)> choose;
        bool online;
        bool signInStarted;
        const char* toast;   // or none
        int storedFlag;      // -1: not stored
    };
    const Case cases[] = {
        {"sign in online", [](AlertUI& a) { a.OnAlertBtnClick("gsign"); }, true, true, nullptr, -1},
        {"sign in offline", [](AlertUI& a) { a.OnAlertBtnClick("gsign"); }, false, false,
         "Please check your internet connection.", -1},
        {"not now", [](AlertUI& a) { a.OnAlertBtnClick("gcancel"); }, true, false, nullptr, 0},
        {"the Sign In button", [](AlertUI& a) { a.Owner().FindChild("Card/Sign In")->GetComponent<Button>()->Press(); },
         true, true, nullptr, -1},
        {"the Not Now button", [](AlertUI& a) { a.Owner().FindChild("Card/Not Now")->GetComponent<Button>()->Press(); },
         true, false, nullptr, 0},
        {"Enter", [this](AlertUI&) {
             EXPECT_TRUE(ui->HandleKey(platform::Key::Enter));  // shows the ring
             EXPECT_TRUE(ui->HandleKey(platform::Key::Enter));
         }, true, true, nullptr, -1},
        {"Escape", [this](AlertUI&) { EXPECT_TRUE(ui->HandleKey(platform::Key::Escape)); }, true, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives a case, so it is emptied and flushed: an old flag can't stand in for
        // this case's, and the later check for unflushed changes speaks only of this choice.
        store().DeleteAll();
        store().Flush();
        sdks.network->SetOnline(c.online);
        // The history runs on across the cases, so only its growth is compared.
        size_t toasts = sdks.toasts->History().size();
        AlertUI& alert = Open();
        Frames(20);
        ASSERT_EQ(Alpha(), 1.0f);
        c.choose(alert);
        EXPECT_EQ(sdks.services->GetView().consentShowing, c.signInStarted);
        EXPECT_EQ(sdks.toasts->History().size(), toasts + (c.toast ? 1 : 0));
        if (c.toast) {
            EXPECT_EQ(sdks.toasts->History().back(), c.toast);
        }
        // A sign-in whose consent is still unanswered has stored nothing, hence -1; only the
        // refusals write 0.
        EXPECT_EQ(store().GetInt("playgames", -1), c.storedFlag);
        EXPECT_FALSE(store().HasUnflushedChanges());  // the choice "not now" is on disk at once
        // From 1 to 0 over 0.3 s (9 frames from the next), then destroyed.
        Frames(5);
        EXPECT_NEAR(Alpha(), 1.0f - 5.0f / 9.0f, 0.01f);
        // 5 + 4 = 9 frames, so the popup is gone on the very frame its alpha would reach 0.
        EXPECT_EQ(FramesUntilClosed(), 4);
        Answer();
        // Takes down the consent a sign-in case left open, or the next case would find it still
        // showing.
        sdks.services->AnswerConsent(false);
    }
}

TEST_F(AlertUITest, AnyOtherChoiceDoesNothing) {
    AlertUI& alert = Open();
    Frames(20);
    // Nothing, another letter case, part of a real choice and a trailing space: the match must be
    // exact.
    for (const char* choice : {"", "GSIGN", "cancel", "gsign "}) alert.OnAlertBtnClick(choice);
    // 30 frames are well over the 9 of a fade-out, so -1 means that no closing began.
    EXPECT_EQ(FramesUntilClosed(30), -1);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(store().HasKey("playgames"));
    EXPECT_FALSE(sdks.services->GetView().consentShowing);
}

} // namespace
