/*
 * Checks how the leaderboard component sets up the game services, signs the player in, and then
 * lets the leaderboard screen and score reports through. Waking and starting only configure and
 * activate the services; signing in is a separate request whose outcome arrives through Answer.
 * Showing the leaderboard and reporting a score both depend on that sign-in, so tests try them
 * before and after the SignIn helper. Scores are kept in a file in the data folder, which a second
 * sandbox instance can read back.
 */
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxGameServices.h"
#include "platform/sdk/sandbox/SandboxNetwork.h"
#include "platform/sdk/sandbox/SandboxToasts.h"
#include "platform/settings/SettingsStore.h"
#include "services/AdmobManagar.h"
#include "services/LeaderboardManager.h"
#include "support/ServicesTest.h"

using namespace platform;

namespace {

class LeaderboardManagerTest : public testing_support::ServicesTest {
protected:
    void Start(bool testing = true) {
        MakeServices(testing);
        Frames(1);
    }
    // Leaves the player signed in for the steps that follow; Start must have run first, and the
    // sandbox must be online and set to accept.
    void SignIn() {
        leaderboard->AuthenticateGplusService();
        Answer();
        Answer();
        ASSERT_TRUE(leaderboard->socialAuthenitcated());
    }
};

TEST_F(LeaderboardManagerTest, WakingTakesTheRealIdAndStartingSetsUpTheServicesWithoutSigningIn) {
    // The testing switch may change only the debug log: the leaderboard id and the rest of the
    // setup must be the same both ways.
    for (bool testing : {true, false}) {
        SCOPED_TRACE(testing);
        Start(testing);
        EXPECT_EQ(leaderboard->leaderBoardID, "CgkIabcdefghEAIQAQ");
        EXPECT_TRUE(sdks.services->Config().savedGames);
        EXPECT_TRUE(sdks.services->IsActivated());
        EXPECT_EQ(sdks.services->DebugLog(), testing);
        // Gives a sign-in begun by the start the chance to show itself before its absence is
        // checked.
        Answer();
        EXPECT_FALSE(sdks.services->IsAuthenticated());
        EXPECT_FALSE(sdks.services->GetView().consentShowing);
        engine().Destroy(leaderboard->Owner());
        Frames(1);
    }
}

TEST_F(LeaderboardManagerTest, OnlyASuccessfulSignInStoresTheFlag) {
    struct Case {
        SandboxGameServices::SignIn answer;
        bool online;
        bool signedIn;
        const char* line;
    };
    const Case cases[] = {
        {SandboxGameServices::SignIn::Accept, true, true, "Social User Authenticate Success !!!"},
        {SandboxGameServices::SignIn::Cancel, true, false, "Social User Authenticate Error !!"},
        {SandboxGameServices::SignIn::Fail, true, false, "Social User Authenticate Error !!"},
        {SandboxGameServices::SignIn::Accept, false, false, "Social User Authenticate Error !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.answer) << " online " << c.online);
        Start();
        // Cleared after the start, so the line looked for below was logged by this sign-in.
        m_Log.Clear();
        sdks.services->GetBehaviour().signIn = c.answer;
        sdks.network->SetOnline(c.online);
        leaderboard->AuthenticateGplusService();
        Answer();
        Answer();
        EXPECT_EQ(leaderboard->socialAuthenitcated(), c.signedIn);
        EXPECT_TRUE(m_Log.Contains(c.line));
        // A failed sign-in leaves a flag that was never set absent, so the player is asked again.
        EXPECT_EQ(store().HasKey("playgames"), c.signedIn);
        if (c.signedIn) {
            EXPECT_EQ(store().GetInt("playgames"), 1);
            break;
        }
        engine().Destroy(leaderboard->Owner());
        Frames(1);
    }
}

TEST_F(LeaderboardManagerTest, TheLeaderboardScreenNeedsASignedInPlayer) {
    Start();
    leaderboard->AuthenticateANDShowLeaderboard();
    EXPECT_FALSE(sdks.services->GetView().leaderboardShowing);
    ASSERT_EQ(sdks.toasts->History().size(), 1u);
    EXPECT_EQ(sdks.toasts->History().back(), "Authenticate Social Network!");

    SignIn();
    leaderboard->AuthenticateANDShowLeaderboard();
    EXPECT_TRUE(sdks.services->GetView().leaderboardShowing);
    EXPECT_EQ(sdks.services->GetView().leaderboardId, "CgkIabcdefghEAIQAQ");
    // Still the one toast from the signed-out attempt: a signed-in player gets the screen without
    // a message.
    EXPECT_EQ(sdks.toasts->History().size(), 1u);
}

TEST_F(LeaderboardManagerTest, ScoresAreReportedOnlyWhenSignedInAndKeptAcrossLaunches) {
    Start();
    leaderboard->AuthenticateANDReport(1200);
    Answer();
    // A report made while signed out is dropped, not held back until the sign-in; otherwise it
    // would later appear without a new call.
    EXPECT_TRUE(sdks.services->Scores("CgkIabcdefghEAIQAQ").empty());
    EXPECT_FALSE(m_Log.Contains("Reported score"));

    SignIn();
    leaderboard->AuthenticateANDReport(1200);
    leaderboard->AuthenticateANDReport(900);  // the leaderboard keeps the best
    Answer();
    EXPECT_TRUE(m_Log.Contains("Reported score success"));
    // From here reports are refused, so the 5000 that follows must not replace the stored 1200
    // although it is higher.
    sdks.services->GetBehaviour().reportsSucceed = false;
    leaderboard->AuthenticateANDReport(5000);
    Answer();
    EXPECT_TRUE(m_Log.Contains("Reported score failed"));

    // Another launch with the same data folder finds the score.
    SandboxGameServices later(engine(), m_Data.Path() / "sandbox" / "game-services.json");
    // Read through a new instance on the same file, so the row comes from disk and not from the
    // first instance's memory.
    auto rows = later.Scores("CgkIabcdefghEAIQAQ");
    // One row for the player, not one per report: of 1200, 900 and the refused 5000, only 1200
    // remains.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].player, SandboxGameServices::k_PlayerName);
    EXPECT_EQ(rows[0].score, 1200);
}

} // namespace
