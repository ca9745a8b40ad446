#include "character/BarrierJumpMission.h"
#include "character/CharacterInputController.h"
#include "character/MissionBase.h"
#include "character/PlayerData.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "support/RunTest.h"
#include "track/AllLaneObstacle.h"
#include "track/SimpleBarricade.h"
#include "track/TrackManager.h"

using namespace platform;

namespace {

// Missions of the player record while the track runs: a fresh run's start, then every moving frame.
class MissionRunTest : public testing_support::RunTest {
protected:
    MissionRunTest() { track->invincible = true; }

    MissionBase& Give(MissionType type, float max) {
        auto& missions = PlayerData::instance()->missions;
        missions.push_back(MissionBase::GetNewMissionFromType(type));
        missions.back()->max = max;
        return *missions.back();
    }
    void OnlyThese() { PlayerData::instance()->missions.clear(); }

    // An obstacle on the track's centre line `ahead` units in front of the runner, reaching a little into
    // the ground where the barrier mission looks.
    template <class Kind>
    void Place(float ahead) {
        SceneObject& object = engine().CreateObject("Barrier");
        object.SetLayer(9);
        object.AddComponent<BoxCollider>(glm::vec3(3.0f, 0.5f, 0.3f), glm::vec3(0.0f, 0.15f, 0.0f));
        object.AddComponent<Kind>();
        object.GetTransform().SetPosition(controller->GetTransform().Position() + glm::vec3(0.0f, 0.0f, ahead));
    }
};

// Complete on the frame its progress reaches the target, and not before; a fresh run starts the single-run
// and multiplier missions again from nothing, complete or not.
TEST_F(MissionRunTest, ASingleRunMissionCompletesOnTheFrameTheDistanceIsReached) {
    OnlyThese();
    MissionBase& run = Give(MissionType::SINGLE_RUN, 20.0f);
    MissionBase& best = Give(MissionType::MULTIPLIER, 3.0f);
    BeginRun();
    ASSERT_TRUE(RunUntil([&] {
        EXPECT_EQ(run.isComplete(), track->worldDistance() >= 20.0f);
        EXPECT_EQ(run.progress, track->worldDistance());
        return run.isComplete();
    }));
    track->End();
    Frames(1);
    EXPECT_GE(best.progress, 1.0f);
    for (MissionBase* mission : {&run, &best}) mission->progress = 50.0f;
    track->Begin();
    EXPECT_EQ(run.progress, 0.0f);
    EXPECT_EQ(best.progress, 0.0f);
}

// The best multiplier of the run: it follows the multiplier up and stays when a handler brings it down.
TEST_F(MissionRunTest, TheMultiplierMissionKeepsTheBestOfTheRun) {
    OnlyThese();
    MissionBase& best = Give(MissionType::MULTIPLIER, 5.0f);
    BeginRun();
    ASSERT_TRUE(RunUntil([&] { return track->multiplier() == 2; }, 6000));
    EXPECT_EQ(best.progress, 2.0f);
    EXPECT_EQ(best.GetMissionDesc(), "Reach a x5 multiplier");
    const MultiplierModifier toOne(+[](int32_t) -> int32_t { return 1; });
    track->modifyMultiply += toOne;
    Frames(10);
    EXPECT_EQ(track->multiplier(), 1);
    EXPECT_EQ(best.progress, 2.0f);
    track->modifyMultiply -= toOne;
}

// Coins add up over runs, a second chance counts nothing twice; slides count only while the track
// moves, so a slide in the countdown adds nothing.
TEST_F(MissionRunTest, PickupsAddUpAcrossRunsAndSlidesCountOnlyWhileMoving) {
    OnlyThese();
    MissionBase& pickup = Give(MissionType::PICKUP, 1000.0f);
    MissionBase& slide = Give(MissionType::SLIDING, 20.0f);
    track->Begin();
    Frames(1);
    controller->Slide();
    ASSERT_TRUE(RunUntil([&] { return track->isMoving(); }));
    EXPECT_EQ(slide.progress, 0.0f);
    float start = track->worldDistance();
    ASSERT_TRUE(RunUntil([&] { return !controller->isSliding(); }));
    EXPECT_NEAR(slide.progress, track->worldDistance() - start, 1e-4f);
    float slid = slide.progress;
    Frames(30);
    EXPECT_EQ(slide.progress, slid);

    controller->coins(7);
    Frames(1);
    EXPECT_EQ(pickup.progress, 7.0f);
    // A second chance: the run's count goes on without a new start.
    track->StopMove();
    track->isRerun(true);
    track->Begin();
    ASSERT_TRUE(RunUntil([&] { return track->isMoving(); }));
    controller->coins(9);
    Frames(1);
    EXPECT_EQ(pickup.progress, 9.0f);
    track->isRerun(false);
    track->End();
    Frames(1);
    BeginRun();
    controller->coins(4);
    Frames(1);
    EXPECT_EQ(pickup.progress, 13.0f);
}

// One per lane-wide barrier jumped, however many frames the jump passes over it; two in one jump count
// two; a barricade, or a barrier run into without a jump, counts nothing.
TEST_F(MissionRunTest, TheBarrierMissionCountsEachLaneWideBarrierJumpedOnce) {
    struct Case {
        const char* what;
        std::vector<float> barriers;  // lane-wide, ahead of the runner
        std::vector<float> barricades;
        bool jump;
        float counted;
    };
    const Case cases[] = {
        {"one barrier", {1.0f}, {}, true, 1.0f},
        {"two in one jump", {0.7f, 1.4f}, {}, true, 2.0f},
        {"a barricade", {}, {1.0f}, true, 0.0f},
        {"no jump", {1.0f}, {}, false, 0.0f},
    };
    OnlyThese();
    MissionBase& barriers = Give(MissionType::OBSTACLE_JUMP, 20.0f);
    BeginRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float before = barriers.progress;
        for (float ahead : c.barriers) Place<AllLaneObstacle>(ahead);
        for (float ahead : c.barricades) Place<SimpleBarricade>(ahead);
        if (c.jump) controller->Jump();
        int framesOver = 0;
        float start = track->worldDistance();
        ASSERT_TRUE(RunUntil([&] {
            framesOver += controller->isJumping();
            return track->worldDistance() - start > 3.0f && !controller->isJumping();
        }));
        EXPECT_EQ(barriers.progress - before, c.counted);
        EXPECT_EQ(framesOver > 3, c.jump);
        track->StartMove(false);
    }
}

} // namespace
