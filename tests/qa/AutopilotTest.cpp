/*
 * Plays whole runs in a headless game world with the autopilot switched on by command, then reads
 * its statistics beside the state of the character and the track. The long test repeats for each
 * theme and two seeds, counting swipes at the input system independently of the autopilot's own
 * count. The switch test takes the autopilot away in mid-run and waits for the character to lose a
 * life.
 */
#include "character/CharacterInputController.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "qa/Autopilot.h"
#include "support/GameWorld.h"
#include "track/TrackManager.h"

#include <gtest/gtest.h>

#include <set>

using testing_support::GameWorld;

namespace {

constexpr float k_Minutes = 3.0f;

class AutopilotTest : public ::testing::TestWithParam<int> {};

// Three minutes on two tracks of the theme, up to top speed and past it: no hit, swipe after swipe
// through the input as a player's would come (the synthetic finger), every lane used.
TEST_P(AutopilotTest, ItRunsMinutesOnTheThemeWithoutAHitBySwiping) {
    for (int seed : {3, 8}) {
        SCOPED_TRACE(seed);
        GameWorld world(GetParam());
        ASSERT_TRUE(world.Command("autopilot on"));
        ASSERT_TRUE(world.BeginRun(seed));
        TrackManager& track = *world.track;
        const CharacterInputController& controller = *track.characterController;
        const Autopilot& autopilot = *Autopilot::Find(*world.engine);
        const platform::InputSystem& input = *world.engine->FindSystem<platform::InputSystem>();
        std::set<int> lanes;
        int swipesSeen = 0;
        // Looks at the touches after each frame, because a touch's Began phase must be caught in
        // the frame that shows it.
        auto frame = [&] {
            world.engine->RunFrame(GameWorld::k_FrameTime);
            lanes.insert(controller.currentLane());
            for (int i = 0; i < input.TouchCount(); ++i) {
                const platform::Touch& touch = input.GetTouch(i);
                // Adds 1 or 0: only the first touch phase of the synthetic finger counts, so a
                // swipe lasting several frames is counted once.
                swipesSeen += touch.fingerId == platform::InputSystem::k_SwipeFingerId && touch.phase == platform::TouchPhase::Began;
            }
        };
        float ran = 0.0f;
        // Ends at the first hit, so a failing run does not play on. Frames in which the track
        // stands still do not count towards the 180 seconds.
        while (ran < k_Minutes * 60.0f && autopilot.stats().hits == 0) {
            frame();
            if (track.isMoving()) ran += GameWorld::k_FrameTime;
        }
        // The last swipe plays out.
        ASSERT_TRUE(world.Command("autopilot off"));
        // No new swipe is to start now, so a swipe already counted can still reach the input
        // before the two totals are compared.
        for (int i = 0; i < platform::InputSystem::k_SwipeFrames; ++i) frame();
        EXPECT_EQ(autopilot.stats().hits, 0);
        EXPECT_EQ(controller.currentLife(), controller.maxLife);
        // Asks for an average above one and a half times the lowest speed: with a minSpeed of 10,
        // more than 180 * 10 * 1.5 = 2700.
        EXPECT_GT(track.worldDistance(), k_Minutes * 60.0f * track.minSpeed * 1.5f);
        EXPECT_EQ(track.speed(), track.maxSpeed);
        EXPECT_GT(autopilot.stats().swipes, 60);
        EXPECT_EQ(swipesSeen, autopilot.stats().swipes);
        EXPECT_EQ(lanes.size(), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, AutopilotTest, ::testing::ValuesIn(testing_support::EveryTheme()),
                         [](const ::testing::TestParamInfo<int>& info) { return testing_support::ThemeTestName(info.param); });

// Off, it leaves the run to itself: the character runs into what lies in its lane.
TEST(AutopilotSwitchTest, OffItSwipesNoMoreAndTheRunMeetsItsFirstObstacle) {
    GameWorld world(0);
    ASSERT_TRUE(world.Command("autopilot on"));
    ASSERT_TRUE(world.BeginRun(3));
    world.engine->RunFrames(30 * 20);
    const Autopilot& autopilot = *Autopilot::Find(*world.engine);
    int swipes = autopilot.stats().swipes;
    EXPECT_GT(swipes, 0);
    ASSERT_TRUE(world.Command("autopilot off"));
    const CharacterInputController& controller = *world.track->characterController;
    int lives = controller.currentLife();
    // Stops at the first life lost, or after 1800 frames if none is, and then the next check
    // fails.
    for (int i = 0; i < 30 * 60 && controller.currentLife() == lives; ++i) world.engine->RunFrame(GameWorld::k_FrameTime);
    EXPECT_LT(controller.currentLife(), lives);
    EXPECT_EQ(autopilot.stats().swipes, swipes);
    EXPECT_FALSE(world.Command("autopilot maybe"));
}

} // namespace
