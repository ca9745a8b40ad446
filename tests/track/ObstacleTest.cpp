#include "platform/animation/SimpleAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "support/RunTest.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "track/AllLaneObstacle.h"
#include "track/Missile.h"
#include "track/PatrollingObstacle.h"
#include "track/SimpleBarricade.h"
#include "track/ThemeData.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <cmath>
#include <set>

using namespace platform;

namespace {

class ObstacleTest : public testing_support::RunTest {
protected:
    // A copy of a straight 10-unit template turned by `yaw` degrees at `position`, mirrored or not.
    TrackSegment& PlacedSegment(const glm::vec3& position, float yaw, bool mirrored) {
        TrackSegment& prefab = MakeStraight("Plain", 10.0f);
        SceneObject& copy = engine().Copy(prefab.Owner(), glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy.GetTransform().SetPositionAndRotation(position, RotationFromEuler({0.0f, yaw, 0.0f}));
        TrackSegment& segment = *copy.GetComponent<TrackSegment>();
        if (mirrored) {
            copy.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
            segment.objectRoot->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        }
        segment.manager = track.Get();
        return segment;
    }
    // Lane offsets (in units of laneOffset) of the obstacles on the segment, from the path point at t.
    std::vector<int> Lanes(TrackSegment& segment, float t) {
        glm::vec3 point;
        glm::quat rotation;
        segment.GetPointAt(t, point, rotation);
        glm::vec3 right = rotation * Axes::Right;
        std::vector<int> lanes;
        const SceneObject& root = *segment.objectRoot;
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            if (&root.Child(i) == segment.collectibleTransform.Get()) continue;
            const Transform& placed = root.Child(i).GetTransform();
            glm::vec3 offset = placed.Position() - point;
            EXPECT_LT(std::abs(glm::dot(offset, rotation * Axes::Forward)), 1e-4f);
            EXPECT_FLOAT_EQ(placed.LossyScale().x, 1.0f);
            EXPECT_GT(std::abs(glm::dot(placed.Rotation(), rotation)), 0.9999f);
            lanes.push_back(static_cast<int>(std::lround(glm::dot(offset, right) / track->laneOffset)));
        }
        return lanes;
    }
};

TEST_F(ObstacleTest, BarricadesTakeOneOrTwoLanesWrappingFromRightToLeft) {
    struct Case {
        int count;
        int startLane;
        std::vector<int> lanes;
    };
    SimpleBarricade& barricade = MakeBarricade();
    track->laneOffset = 1.5f;
    const Case cases[] = {{1, -1, {-1}}, {1, 1, {1}}, {2, -1, {-1, 0}}, {2, 0, {0, 1}}, {2, 1, {1, -1}}};
    for (bool mirrored : {false, true}) {
        for (const Case& c : cases) {
            TrackSegment& segment = PlacedSegment({3.0f, 0.0f, 7.0f}, 25.0f, mirrored);
            for (int32_t seed = 1;; ++seed) {
                Random random;
                random.Seed(seed);
                if (random.Range(1, 3) == c.count && random.Range(-1, 2) == c.startLane) {
                    engine().Random().Seed(seed);
                    break;
                }
            }
            barricade.Spawn(segment, 0.4f);
            EXPECT_EQ(Lanes(segment, 0.4f), c.lanes) << c.count << " from " << c.startLane << (mirrored ? " mirrored" : "");
        }
    }
}

TEST_F(ObstacleTest, AnAllLaneObstacleIsOneCopyOnTheCentreLine) {
    AllLaneObstacle& wall = MakeWall();
    TrackSegment& segment = PlacedSegment({-4.0f, 0.0f, 2.0f}, -40.0f, true);
    wall.Spawn(segment, 0.75f);
    EXPECT_EQ(Lanes(segment, 0.75f), std::vector<int>{0});
}

TEST_F(ObstacleTest, AHitPlaysTheAnimationAndTheSoundThatAreThere) {
    struct Case {
        bool animationOnChild;
        bool audioSource;
        bool sound;
    };
    // Every kind, without its own animator: the patrol and the missile skip their triggers.
    auto add = [](SceneObject& object, int kind) -> Obstacle& {
        if (kind == 0) return object.AddComponent<SimpleBarricade>();
        if (kind == 1) return object.AddComponent<AllLaneObstacle>();
        if (kind == 2) return object.AddComponent<PatrollingObstacle>();
        return object.AddComponent<Missile>();
    };
    for (int kind = 0; kind < 4; ++kind) {
        for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{false, false, true}, Case{true, false, false}}) {
            SceneObject& object = engine().CreateObject("Barrier");
            Obstacle& obstacle = add(object, kind);
            SimpleAnimation* animation = nullptr;
            if (c.animationOnChild) animation = &engine().CreateObject("Model", object).AddComponent<SimpleAnimation>();
            if (c.audioSource) object.AddComponent<AudioSource>().SetLoop(true);
            if (c.sound) obstacle.impactedSound = AudioClip::FromFloat("crash", 1, 8000, std::vector<float>(800, 0.5f));
            log().Clear();
            int crashes = Played("crash");
            obstacle.Impacted();
            if (animation) {
                EXPECT_TRUE(animation->IsPlaying());
            }
            EXPECT_EQ(Played("crash") - crashes, c.audioSource && c.sound ? 1 : 0);
            if (c.audioSource && c.sound) {
                EXPECT_FALSE(object.GetComponent<AudioSource>()->Loop());
            }
            EXPECT_EQ(log().Count(LogLevel::Error), 0u);
            engine().Destroy(object);
            Frames(1);
        }
    }
}

// The copy's sideways offset from the segment's point at t, in lanes; and how far along the track it lies.
struct Placement {
    float lanes;
    float along;
};

Placement Offset(TrackSegment& segment, float t, const SceneObject& object, float laneOffset) {
    glm::vec3 point;
    glm::quat rotation;
    segment.GetPointAt(t, point, rotation);
    glm::vec3 offset = object.GetTransform().Position() - point;
    return {glm::dot(offset, rotation * Axes::Right) / laneOffset, glm::dot(offset, rotation * Axes::Forward)};
}

SceneObject& LastPlaced(TrackSegment& segment) {
    const SceneObject& root = *segment.objectRoot;
    return root.Child(root.ChildCount() - 1);
}

// A cycle of 4 s over lanes 1.5 apart: the full width (3) and back in 4 s is 1.5 units a second. It starts
// over the right lane and sweeps square across the track, on a turned and on a mirrored segment too.
TEST_F(ObstacleTest, APatrolSweepsFromTheRightLaneToTheLeftAndBackInItsCycle) {
    struct Case {
        int frames;  // since it was placed; it starts before the first
        float lanes;
    };
    const Case cases[] = {{1, 1.0f - 1.0f / 30.0f}, {30, 0.0f}, {60, -1.0f}, {90, 0.0f}, {120, 1.0f}, {150, 0.0f}};
    track->laneOffset = 1.5f;
    PatrollingObstacle& patrol = MakePatrol();
    patrol.minTime = patrol.maxTime = 4.0f;
    for (bool mirrored : {false, true}) {
        TrackSegment& segment = PlacedSegment({3.0f, 0.0f, 7.0f}, 25.0f, mirrored);
        patrol.Spawn(segment, 0.5f);
        const SceneObject& copy = LastPlaced(segment);
        int frames = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.frames);
            Frames(c.frames - frames);
            frames = c.frames;
            Placement at = Offset(segment, 0.5f, copy, track->laneOffset);
            EXPECT_NEAR(at.lanes, c.lanes, 1e-3f) << (mirrored ? "mirrored" : "");
            EXPECT_NEAR(at.along, 0.0f, 1e-3f);
        }
    }
}

// The cycle is drawn between minTime and maxTime; the animation plays its clip once a cycle; one of the
// sounds loops from the start.
TEST_F(ObstacleTest, APatrolDrawsItsCycleAndLoopsOneOfItsSounds) {
    PatrollingObstacle& patrol = MakePatrol();
    auto controller = std::make_shared<AnimatorController>("Patrol");
    controller->AddFloat("SpeedRatio");
    controller->AddTrigger("Dead");
    controller->AddState("Run", 0.8f);
    patrol.animator = patrol.Owner().AddComponent<Animator>(controller);
    TrackSegment& segment = PlacedSegment({0.0f, 0.0f, 0.0f}, 0.0f, false);
    std::set<int> cycles;
    for (int i = 0; i < 40; ++i) {
        int sounds = Played("squeak") + Played("scurry");
        patrol.Spawn(segment, 0.5f);
        Frames(1);
        SceneObject& copy = LastPlaced(segment);
        float cycle = 0.8f / copy.GetComponent<Animator>()->GetFloat("SpeedRatio");
        EXPECT_GE(cycle, patrol.minTime - 1e-4f);
        EXPECT_LE(cycle, patrol.maxTime + 1e-4f);
        cycles.insert(static_cast<int>(cycle));
        EXPECT_EQ(Played("squeak") + Played("scurry") - sounds, 1);
        EXPECT_TRUE(copy.GetComponent<AudioSource>()->Loop());
        engine().Destroy(copy);
        Frames(1);
    }
    EXPECT_EQ(cycles.size(), 3u);  // 2, 3 and 4 s, whole
    EXPECT_GT(Played("squeak"), 0);
    EXPECT_GT(Played("scurry"), 0);
}

// Hit, it stands still; not hit, it patrols on while the track stands after a hit, and holds its place
// only while the game is paused.
TEST_F(ObstacleTest, APatrolStopsWhenHitAndOnlyThen) {
    struct Case {
        bool hit;
        bool trackMoving;
        float timeScale;
        bool moves;
    };
    const Case cases[] = {{true, true, 1.0f, false}, {false, false, 1.0f, true}, {false, true, 0.0f, false},
                          {false, true, 1.0f, true}};
    PatrollingObstacle& patrol = MakePatrol();
    BeginRun();
    for (const Case& c : cases) {
        TrackSegment& segment = PlacedSegment({0.0f, 0.0f, 0.0f}, 0.0f, false);
        patrol.Spawn(segment, 0.5f);
        Frames(2);
        SceneObject& copy = LastPlaced(segment);
        if (c.hit) copy.GetComponent<PatrollingObstacle>()->Impacted();
        c.trackMoving ? track->StartMove(false) : track->StopMove();
        engine().SetTimeScale(c.timeScale);
        glm::vec3 before = copy.GetTransform().Position();
        Frames(5);
        EXPECT_EQ(glm::distance(before, copy.GetTransform().Position()) > 0.01f, c.moves)
            << c.hit << c.trackMoving << c.timeScale;
        engine().SetTimeScale(1.0f);
    }
    EXPECT_EQ(Played("squash"), 1);
}

// On the third active segment it waits; on the frame its segment becomes the second it sets off toward
// the character at 5 units a second, with its "Run" trigger and one of its sounds looping, and it holds
// still whenever the track stands. A hit plays "Death" and the missile flies on.
TEST_F(ObstacleTest, AMissileFliesAtTheCharacterOnceItsSegmentIsNext) {
    Missile& missile = MakeMissile();
    auto controller = std::make_shared<AnimatorController>("Missile");
    controller->AddTrigger("Run");
    controller->AddTrigger("Death");
    controller->AddState("Idle", 1.0f);
    missile.animator = missile.Owner().AddComponent<Animator>(controller);
    std::vector<Ref<Obstacle>> missiles{Ref<Obstacle>(&missile)};
    theme->zones = {{1000, {MakeSegment("Alley A", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, {0.5f}, missiles),
                            MakeSegment("Alley B", {{0, 0, 0}, {0, 0, 9}, {0, 0, 18}}, {0.5f}, missiles)}}};
    BeginRun();
    ASSERT_EQ(track->segments()[2]->objectRoot->ChildCount(), 2u);  // the holder of coins, and the missile
    Ref<TrackSegment> own = track->segments()[2];
    SceneObject& flying = LastPlaced(*own);
    Missile& copy = *flying.GetComponent<Missile>();
    Placement placed = Offset(*own, 0.5f, flying, track->laneOffset);
    EXPECT_NEAR(placed.lanes, std::round(placed.lanes), 1e-4f);
    EXPECT_NEAR(placed.along, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(flying.GetTransform().Forward(), own->GetTransform().Forward()), -1.0f, 1e-5f);

    glm::vec3 waiting = flying.GetTransform().Position();
    ASSERT_TRUE(RunUntil([&] {
        bool next = track->segments()[1].Get() == own.Get();
        EXPECT_EQ(copy.isMoving(), next);
        EXPECT_EQ(flying.GetTransform().Position(), waiting);
        return next;
    }));
    EXPECT_TRUE(flying.GetComponent<Animator>()->GetBool("Run"));
    EXPECT_EQ(Played("whoosh") + Played("roar"), 1);
    EXPECT_TRUE(flying.GetComponent<AudioSource>()->Loop());

    Frames(3);
    EXPECT_NEAR(waiting.z - flying.GetTransform().Position().z, 3.0f * 5.0f / 30.0f, 1e-4f);
    track->StopMove();
    glm::vec3 stopped = flying.GetTransform().Position();
    Frames(3);
    EXPECT_EQ(flying.GetTransform().Position(), stopped);
    track->StartMove(false);
    copy.Impacted();
    EXPECT_TRUE(flying.GetComponent<Animator>()->GetBool("Death"));
    EXPECT_EQ(Played("bang"), 1);
    Frames(3);
    EXPECT_NEAR(stopped.z - flying.GetTransform().Position().z, 3.0f * 5.0f / 30.0f, 1e-4f);
}

} // namespace
