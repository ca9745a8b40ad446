/*
 * Plays the whole game up to its game-over screen and checks what is credited, saved, recorded and
 * shown there. RunAndGiveUp takes the game from the main menu through the loadout into a run and
 * ends it; the tests then compare the player record in memory with the settings store and the
 * texts on screen. ToMainMenu leaves again by way of a scene reload, after which another run can
 * begin. The reload replaces the states and their screens, so the accessors look them up on each
 * call and their results should not be kept across it.
 */
#include "character/CharacterInputController.h"
#include "character/HighscoreUI.h"
#include "character/Leaderboard.h"
#include "character/MissionBase.h"
#include "character/PlayerData.h"
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "flow/GameOverState.h"
#include "flow/GameState.h"
#include "flow/LoadoutState.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxAds.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/MenuTest.h"
#include "track/TrackManager.h"

#include <limits>
#include <string>

namespace {

using namespace platform;

constexpr const char* k_Name = "GameOver/Highscores/entriesRoot/playerEntry/inputName";

// The whole game: a run from the loadout, a few seconds of it, then the give-up control of the second
// chance, which leads to the game over.
class GameOverStateTest : public testing_support::MenuTest {
protected:
    GameOverStateTest() { DismissAlert(); }

    GameState& run() { return *static_cast<GameState*>(manager().FindState("Game")); }
    TrackManager& track() { return *run().trackManager; }
    CharacterInputController& controller() { return *track().characterController; }
    // Runs for `seconds` (the countdown takes three), with the run's counters set, then gives up.
    void RunAndGiveUp(int32_t coins = 0, int32_t premium = 0, float seconds = 5.0f) {
        dashboard().StartGame();
        loadout().StartGame();
        ASSERT_EQ(Top(), "Game");
        // At 30 frames a second the default five seconds are 150 frames. About 90 go to the
        // countdown, and the rest is real running, which gives the run a score above zero.
        Frames(static_cast<int>(seconds * 30.0f));
        // Set after the frames, so that whatever was picked up on the way is overwritten, and
        // before GameOver, whose state credits the counters on entry.
        controller().coins(coins);
        controller().premium(premium);
        run().GameOver();
        ASSERT_EQ(Top(), "GameOver");
    }
    InputField& NameField() { return *Find(k_Name)->GetComponent<InputField>(); }
    // Leaves by the main-menu control and waits for the main menu of the reloaded scene.
    void ToMainMenu() {
        gameOver().GoToMainDashboard();
        Frames(1);
        ASSERT_TRUE(FramesUntil("DashboardState"));
    }
};

TEST_F(GameOverStateTest, TheRunsCoinsAndPremiumAreCreditedOnceAndSavedOnEntry) {
    // The starting balances are read and not assumed, so the checks below hold for the difference
    // the run makes.
    int64_t coins = record().coins;
    int64_t premium = record().premium;
    RunAndGiveUp(37, 2);
    EXPECT_EQ(record().coins, coins + 37);
    EXPECT_EQ(record().premium, premium + 2);
    EXPECT_EQ(store().GetString("coins"), std::to_string(coins + 37));
    // The save must have been flushed on entry, not left waiting for the player to leave the
    // screen.
    EXPECT_FALSE(store().HasUnflushedChanges());
    gameOver().CreditCoins();
    EXPECT_EQ(record().coins, coins + 37) << "credited once per entry";
    std::string summary = gameOver().runSummary->GetText();
    // rfind with position 0 is a starts-with test. The distance in the middle depends on the run,
    // so only the beginning and the " m" at the end are fixed.
    EXPECT_EQ(summary.rfind("+37 coins    +2 Bucks    ", 0), 0u) << summary;
    EXPECT_EQ(summary.substr(summary.size() - 2), " m") << summary;
}

TEST_F(GameOverStateTest, ARunsCoinsAtTheTopKeepTheLargestBalance) {
    constexpr int64_t k_Top = std::numeric_limits<int64_t>::max();
    // Five below the largest value, plus 37, would overflow by 32. The credit has to stop at the
    // top, and the premium balance, already there, has to stay.
    record().coins = k_Top - 5;
    record().premium = k_Top;
    RunAndGiveUp(37, 2);
    EXPECT_EQ(record().coins, k_Top);
    EXPECT_EQ(record().premium, k_Top);
    EXPECT_EQ(store().GetString("coins"), std::to_string(k_Top));
    EXPECT_EQ(store().GetString("premium"), std::to_string(k_Top));
}

TEST_F(GameOverStateTest, ARunOfNothingStillSavesOnEntry) {
    // Changed in memory only. Finding it in the store afterwards proves that entry saves the
    // record even when there is nothing to credit.
    record().previousName = "Not saved yet";
    RunAndGiveUp(0, 0);
    EXPECT_EQ(store().GetString("previousName"), "Not saved yet");
    EXPECT_TRUE(gameOver().coinsCredited());
}

TEST_F(GameOverStateTest, TheNameTypedGoesWithTheHighscoreAndAnEmptyOneLeavesTheDefaultForNextTime) {
    struct Case {
        const char* typed;
        const char* recorded;
        const char* offeredNext;
    };
    // An empty name is recorded as it was typed, but the next run offers the default and not an
    // empty field.
    const Case cases[] = {
        {"Ace", "Ace", "Ace"},
        {"", "", GameOverState::k_DefaultName},
    };
    EXPECT_EQ(record().previousName, PlayerData::k_StartingName);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // With older entries gone, the single highscore found below must be the one from this run.
        record().highscores.clear();
        RunAndGiveUp();
        EXPECT_EQ(NameField().GetText(), record().previousName) << "the field offers the last name";
        int32_t score = track().score();
        EXPECT_GT(score, 0);
        EXPECT_EQ(TextAt("GameOver/Highscores/entriesRoot/playerEntry/score"), std::to_string(score));
        // Typed before leaving, because the leaving control is what records the score under the
        // name in the field.
        NameField().SetText(c.typed);
        ToMainMenu();
        ASSERT_EQ(record().highscores.size(), 1u);
        EXPECT_EQ(record().highscores[0].name, c.recorded);
        EXPECT_EQ(record().highscores[0].score, score);
        EXPECT_EQ(store().GetString("previousName"), c.offeredNext);
        Restart();
        // A second run after the restart shows that the offered name outlives it and is not just
        // left over in the old input field.
        RunAndGiveUp();
        EXPECT_EQ(NameField().GetText(), c.offeredNext);
        ToMainMenu();
    }
}

TEST_F(GameOverStateTest, TwoPressesBeforeTheReloadRecordTheRunOnce) {
    RunAndGiveUp();
    gameOver().GoToMainDashboard();
    // No frame passes between the two controls, so the old scene still stands and the second press
    // reaches a state that has already recorded its run.
    gameOver().RunAgain();
    EXPECT_EQ(record().highscores.size(), 1u);
    EXPECT_EQ(store().GetInt("highscores"), 1);
}

TEST_F(GameOverStateTest, RunAgainGoesStraightIntoARunWithoutTheLoadout) {
    RunAndGiveUp();
    gameOver().RunAgain();
    EXPECT_TRUE(record().isReRun);
    // One frame lets the reload happen. The new manager reads the flag, goes to the run and clears
    // the flag again.
    Frames(1);
    ASSERT_EQ(Top(), "Game") << "the new main scene starts in the run";
    EXPECT_FALSE(record().isReRun);
    EXPECT_FALSE(Shown("Loadout")) << "the loadout never showed";
    EXPECT_EQ(loadout().preview(), nullptr);
    EXPECT_EQ(record().highscores.size(), 1u) << "the run before was recorded";
    EXPECT_TRUE(track().Owner().IsActiveInHierarchy());
}

TEST_F(GameOverStateTest, TheMissionPopupOpensWhenAMissionIsDone) {
    for (bool done : {false, true}) {
        SCOPED_TRACE(done ? "a mission done" : "none done");
        RunAndGiveUp();
        EXPECT_EQ(Shown("Popups/missionPopup"), false) << "before";
        record().missions[0]->progress = done ? record().missions[0]->max : 0.0f;
        // The popup is decided on entry, and the first entry came before the progress was changed,
        // so the state is entered again by hand. No state is being left, hence the null.
        gameOver().Enter(nullptr);
        EXPECT_EQ(Shown("Popups/missionPopup"), done);
        EXPECT_TRUE(Shown("GameOver"));
        ToMainMenu();
    }
}

TEST_F(GameOverStateTest, TheBannerOfTheRunGoesAndTheSecondChancesPopupWithIt) {
    dashboard().StartGame();
    loadout().StartGame();
    // Ten frames are still inside the countdown, so the banner has to come with the start of the
    // run and not with the first movement.
    Frames(10);
    ASSERT_TRUE(sdks().ads->GetView().bannerShown) << "online, a run shows its banner";
    run().GameOver();
    Frames(1);
    EXPECT_FALSE(sdks().ads->GetView().bannerShown);
    EXPECT_FALSE(Shown("RunScreen"));
    EXPECT_TRUE(Shown("GameOver"));
}

} // namespace
