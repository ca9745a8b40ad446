/*
 * Drives the main menu through a running engine and checks what it shows, stores and hands to the
 * sandbox services. The tests press objects by their scene path, let some frames pass, then read
 * the scene, the settings store or the sandbox's own records. The stored sign-in choice ties many
 * of them together: its absence brings up the alert, and its value decides the quiet sign-in at
 * start and the badge. Services answer over several frames, so a result is read only after
 * stepping the engine.
 */
#include "character/PlayerData.h"
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "flow/LoadoutState.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxGameServices.h"
#include "platform/sdk/sandbox/SandboxShareSheet.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/sdk/sandbox/SandboxToasts.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"
#include "services/GS.h"
#include "services/LeaderboardManager.h"
#include "support/MenuTest.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace platform;

constexpr const char* k_Alert = "States/DashboardState/Alert Popup";

class DashboardStateTest : public testing_support::MenuTest {
protected:
    // Counts the whole history, not what is on screen now, so a caller compares with a count taken
    // earlier.
    size_t Toasts(const std::string& text) {
        size_t count = 0;
        for (const std::string& shown : sdks().toasts->History()) count += shown == text;
        return count;
    }
    // The sign-in choice stored for the next start, then the program started again.
    void StartWithChoice(int32_t playgames) {
        store().SetInt(LeaderboardManager::k_SignInKey, playgames);
        // Flushed before the restart, so the choice is already saved when the new start looks for
        // it.
        store().Flush();
        Restart();
        Frames(10);  // the services' answers
    }
    bool SignedIn() { return sdks().services->IsAuthenticated(); }
    std::string FileText(const std::filesystem::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(DashboardStateTest, TheVeryFirstStartAsksToSignInAndTheAnswerIsKeptForTheNext) {
    ASSERT_NE(engine().Find(k_Alert), nullptr) << "no choice stored yet: the alert under the main menu";
    // Being a child of the menu's own object is what hides and shows the alert together with the
    // menu.
    EXPECT_EQ(engine().Find(k_Alert)->Parent(), &dashboard().Owner());
    EXPECT_FALSE(GS::Inst->fromSplash) << "the first entry read the start's mark";
    DismissAlert();
    // The fallback of -1 tells a stored refusal, 0, from no answer at all.
    EXPECT_EQ(store().GetInt(LeaderboardManager::k_SignInKey, -1), 0);
    Restart();
    EXPECT_EQ(engine().Find(k_Alert), nullptr);
    // Only the first entry after a start checks.
    dashboard().StartGame();
    // Comes back to the menu without a restart, so this entry must not check again.
    loadout().GoBack();
    EXPECT_EQ(engine().Find(k_Alert), nullptr);
}

// The alert belongs to the main menu: leaving the menu with it unanswered does not carry it over the
// loadout or a run, and coming back shows it again.
TEST_F(DashboardStateTest, AnUnansweredAlertStaysWithTheMainMenu) {
    ASSERT_NE(engine().Find(k_Alert), nullptr);
    dashboard().StartGame();
    Frames(1);
    EXPECT_FALSE(engine().Find(k_Alert)->IsActiveInHierarchy()) << "hidden over the loadout";
    loadout().GoBack();
    Frames(1);
    EXPECT_TRUE(engine().Find(k_Alert)->IsActiveInHierarchy()) << "shown again on the main menu";
    // Asks for the key itself, since a stored 0 would be an answer too.
    EXPECT_FALSE(store().HasKey(LeaderboardManager::k_SignInKey)) << "still unanswered";
}

TEST_F(DashboardStateTest, TheStoredChoiceDecidesTheQuietSignInAndTheSettingsToggleFlipsIt) {
    StartWithChoice(0);
    EXPECT_FALSE(SignedIn()) << "declined: no attempt";
    EXPECT_FALSE(sdks().services->GetView().consentShowing);
    Press("Dashboard/settingsButton");
    Press("Popups/settingsPopup/Panel/signInToggle");
    EXPECT_FALSE(Shown("Popups/settingsPopup")) << "the toggle closes the settings";
    // The press only starts the sign-in; the answer needs frames to arrive.
    Frames(10);
    EXPECT_TRUE(SignedIn()) << "the toggle starts one";
    EXPECT_EQ(store().GetInt(LeaderboardManager::k_SignInKey), 1);

    StartWithChoice(1);
    EXPECT_TRUE(SignedIn()) << "chosen before: signed in quietly at start";
    Press("Dashboard/settingsButton");
    Press("Popups/settingsPopup/Panel/signInToggle");
    EXPECT_EQ(store().GetInt(LeaderboardManager::k_SignInKey), 0) << "signed out as far as the game is concerned";
    EXPECT_FALSE(store().HasUnflushedChanges());
}

TEST_F(DashboardStateTest, WithoutTheGameServicesAppTheFirstAndEveryFifthStartSaySo) {
    sdks().services->GetBehaviour().installed = SandboxGameServices::Installed::No;
    // Starts the count from nothing, whatever the fixture's own start has left in it.
    store().DeleteKey(DashboardState::k_MissingCountKey);
    size_t shown = Toasts(DashboardState::k_GamesMissingToast);
    for (int start = 0; start < 11; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        // Called directly in place of a whole restart; each call counts as one start.
        dashboard().FreshInstall();
        // The count before the call decides: starts 0, 5 and 10 show the toast, three in eleven.
        bool toast = start % 5 == 0;
        shown += toast ? 1 : 0;
        // Compared with a running total, so a toast too many fails just as a missing one does.
        EXPECT_EQ(Toasts(DashboardState::k_GamesMissingToast), shown);
        EXPECT_EQ(store().GetInt(DashboardState::k_MissingCountKey), start + 1);
        EXPECT_FALSE(store().HasUnflushedChanges());
    }
    EXPECT_FALSE(SignedIn()) << "no attempt without the app";
}

TEST_F(DashboardStateTest, TheCountersFollowTheRecordAndTheCoinsAreReported) {
    DismissAlert();
    record().coins = 12345;
    record().premium = 67;
    Frames(1);
    EXPECT_EQ(TextAt("Dashboard/Coins/coinCounter"), "12345");
    EXPECT_EQ(TextAt("Dashboard/Premium/premiumCounter"), "67");
    Frames(10);
    Press("Dashboard/signInButton");
    Frames(10);
    ASSERT_TRUE(SignedIn());
    // Signed in by now, so this refresh can report the balance; the frames after it let the score
    // reach the sandbox.
    dashboard().Refresh();
    Frames(10);
    auto rows = sdks().services->Scores(LeaderboardManager::Inst->leaderBoardID);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, 12345) << "the coin balance, not a run's score";
}

TEST_F(DashboardStateTest, TheSignInBadgeFollowsTheStoredChoiceWithinASecond) {
    DismissAlert();
    Image& badge = *Find("Dashboard/signInButton/_gplusImg")->GetComponent<Image>();
    auto notSignedIn = badge.GetSprite();
    ASSERT_NE(notSignedIn, nullptr);
    store().SetInt(LeaderboardManager::k_SignInKey, 1);
    // One frame more than a second, at 30 frames a second.
    Frames(31);
    EXPECT_NE(badge.GetSprite(), notSignedIn);
    store().SetInt(LeaderboardManager::k_SignInKey, 0);
    Frames(31);
    EXPECT_EQ(badge.GetSprite(), notSignedIn);
}

TEST_F(DashboardStateTest, ASharesSubjectIsTheNameAndVersionAndItsPictureIsAttachedWhenThereIsOne) {
    DismissAlert();
    // The order matters: the icon's path is cleared for the second pass and not put back, so the
    // pass with the picture goes first.
    for (bool picture : {true, false}) {
        SCOPED_TRACE(picture ? "with the icon" : "without it");
        if (!picture) GS::Inst->GameIconPath.clear();
        Press("Dashboard/shareButton");
        // The sheet shows the player what goes out: the picture, the subject, the text.
        Frames(1);
        ASSERT_TRUE(Shown("Sandbox Overlay/Share"));
        EXPECT_EQ(Shown("Sandbox Overlay/Share/Card/Picture"), picture);
        // Name and version are joined with nothing between them.
        EXPECT_EQ(TextAt("Sandbox Overlay/Share/Card/Subject"), engine().Settings().productName + engine().Settings().version);
        Press("Sandbox Overlay/Share/Send");
        Frames(1);
        EXPECT_FALSE(Shown("Sandbox Overlay/Share"));
        const std::filesystem::path& sent = sdks().share->LastShared();
        ASSERT_FALSE(sent.empty());
        std::string text = FileText(sent);
        const auto& settings = engine().Settings();
        // Searching backwards from position 0 can match only at the very start, so the subject
        // must be the first line.
        EXPECT_EQ(text.rfind(settings.productName + settings.version + "\n", 0), 0u) << text;
        EXPECT_NE(text.find(GS::Inst->shareMessage + "\n" + GS::Inst->_androidAppLink), std::string::npos) << text;
        // The picture lies beside the text under the same name, with .png as its extension.
        std::filesystem::path image = sent;
        image.replace_extension(".png");
        EXPECT_EQ(std::filesystem::exists(image), picture);
    }
}

// A share that speaks of a score gives the best one; before there is one it claims none.
TEST_F(DashboardStateTest, AShareGivesTheBestScoreOrClaimsNone) {
    DismissAlert();
    // Sends one share through the sheet and returns the text that went out, so both cases take the
    // same path.
    auto shared = [this] {
        Press("Dashboard/shareButton");
        Frames(1);
        Press("Sandbox Overlay/Share/Send");
        return FileText(sdks().share->LastShared());
    };
    // With no scores there is no best one, and the word itself must be missing from the text.
    record().highscores.clear();
    std::string plain = shared();
    EXPECT_EQ(plain.find("score"), std::string::npos) << plain;
    // Of 4321 and 99 the share must name 4321.
    record().highscores = {{"Ace", 4321}, {"Bo", 99}};
    std::string best = shared();
    EXPECT_NE(best.find("scored 4321"), std::string::npos) << best;
}

} // namespace
