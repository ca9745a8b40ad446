/*
 * Drives a small animator through a hit state that hands over to a run state, and checks that
 * leaving the hit state starts the stopped track at minimum speed, or leaves it stopped when the
 * animator's Dead flag is set.
 */
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTest.h"
#include "track/RestartRunning.h"
#include "track/TrackManager.h"

using namespace platform;

namespace {

using RestartRunningTest = testing_support::EngineTest;

TEST_F(RestartRunningTest, LeavingTheHitStateRestartsTheTrackUnlessTheCharacterIsDead) {
    for (bool dead : {false, true}) {
        // The track manager's own update is not needed here: its object sleeps.
        SceneObject& trackObject = engine().CreateObject("TrackManager");
        TrackManager& track = trackObject.AddComponent<TrackManager>();
        trackObject.SetActive(false);
        track.minSpeed = 6.0f;
        track.StopMove();

        auto controller = std::make_shared<AnimatorController>("Runner");
        controller->AddBool("Dead");
        controller->AddState("Run", 0.5f);
        controller->AddState("Hit", 0.5f, false);
        controller->AddBehaviour<RestartRunning>("Hit");
        controller->AddTransition("Hit", "Run").AtExitTime(1.0f);
        Animator& animator = engine().CreateObject("Character").AddComponent<Animator>(controller);
        animator.Play("Hit");
        animator.SetBool("Dead", dead);
        // At 30 frames a second, 10 frames are 0.33 s, still inside the 0.5 s hit state. The next
        // 10 bring it to 0.67 s, past the exit at its full length, so the two checks fall on
        // either side of the transition.
        Frames(10);
        EXPECT_FALSE(track.isMoving()) << "in the hit state, dead " << dead;
        Frames(10);
        ASSERT_TRUE(animator.IsInState("Run"));
        EXPECT_EQ(track.isMoving(), !dead) << dead;
        EXPECT_EQ(track.speed(), dead ? 0.0f : 6.0f) << dead;
        engine().Destroy(trackObject);
        engine().Destroy(animator.Owner());
        Frames(1);
    }
}

} // namespace
