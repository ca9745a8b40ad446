/*
 * Plays runs in a whole game world and reads which control hint is on screen. A run is begun by
 * command, RunUntilMoving waits out the countdown, and each move is then made by command to see
 * its hint give way to the next. Finished hints are marked in the settings, so each case builds
 * its own world. The second test checks that either that mark or a highscore keeps them away.
 */
#include "character/HighscoreEntry.h"
#include "character/PlayerData.h"
#include "flow/RunHints.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/SettingsStore.h"
#include "support/GameWorld.h"
#include "track/TrackManager.h"

#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

// The words shown now, "" for none.
std::string Shown(GameWorld& world) {
    const RunHints* hints = world.engine->Find("RunScreen")->GetComponent<RunHints>();
    // The hint comes as a pointer that is null when there is none; a missing component also reads
    // as no words.
    return hints && hints->Shown() ? *hints->Shown() : "";
}

void RunUntilMoving(GameWorld& world) {
    // The limit of 300 frames ends the wait even if the track never starts to move.
    for (int i = 0; i < 300 && !world.track->isMoving(); ++i) world.engine->RunFrame(GameWorld::k_FrameTime);
}

// A fresh saved game's first run: nothing in the countdown, then each hint until its move is made, the
// power-up's only while there is one to use; after the last, none, in this run or the next.
TEST(RunHintsTest, AFirstRunShowsEachHintUntilItsMoveIsMade) {
    struct Case {
        const char* begin;
        std::vector<std::pair<const char*, const char*>> steps;  // the move, the hint shown before it
    };
    const Case cases[] = {
        {"begin-run 3 --powerup magnet",
         {{"swipe left", "Swipe left or right"}, {"swipe up", "Swipe up"}, {"swipe down", "Swipe down"}, {"key E", "Press E"}}},
        {"begin-run 3", {{"swipe right", "Swipe left or right"}, {"swipe up", "Swipe up"}, {"swipe down", "Swipe down"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.begin);
        GameWorld world(0);
        ASSERT_TRUE(world.Command(test.begin));
        world.engine->RunFrames(5);
        EXPECT_EQ(Shown(world), "");  // the countdown
        RunUntilMoving(world);
        world.engine->RunFrames(2);
        for (const auto& [move, before] : test.steps) {
            // rfind from position 0 can match only at the very start, so this checks a prefix and
            // leaves the rest of the hint's wording open.
            EXPECT_EQ(Shown(world).rfind(before, 0), 0u) << Shown(world);
            world.engine->RunFrames(20);
            EXPECT_EQ(Shown(world).rfind(before, 0), 0u) << "gone before " << move;
            ASSERT_TRUE(world.Command(move));
            world.engine->RunFrames(30);
        }
        EXPECT_EQ(Shown(world), "");
        EXPECT_EQ(world.engine->FindSystem<platform::SettingsStore>()->GetInt(RunHints::k_DoneKey), 1);
        EXPECT_FALSE(world.engine->Find("RunScreen/wholeUI/hintPanel")->IsActiveSelf());
    }
}

TEST(RunHintsTest, ASavedGameThatHasSeenThemOrHasAHighscoreGetsNone) {
    for (bool highscore : {false, true}) {
        SCOPED_TRACE(highscore ? "a highscore" : "the hints done");
        GameWorld world(0);
        if (highscore) {
            PlayerData::instance()->highscores.push_back(HighscoreEntry{"Ada", 120});
        } else {
            world.engine->FindSystem<platform::SettingsStore>()->SetInt(RunHints::k_DoneKey, 1);
        }
        ASSERT_TRUE(world.Command("begin-run 3"));
        RunUntilMoving(world);
        // Checked after every single frame, so a hint that shows only briefly is caught too.
        for (int i = 0; i < 60; ++i) {
            world.engine->RunFrame(GameWorld::k_FrameTime);
            ASSERT_EQ(Shown(world), "");
        }
    }
}

} // namespace
