#include "platform/animation/SimpleAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "support/RunTest.h"
#include "track/AllLaneObstacle.h"
#include "track/SimpleBarricade.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <cmath>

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
                    engine().GetRandom().Seed(seed);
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
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{false, false, true}, Case{true, false, false}}) {
        SceneObject& object = engine().CreateObject("Barrier");
        SimpleBarricade& obstacle = object.AddComponent<SimpleBarricade>();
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

} // namespace
