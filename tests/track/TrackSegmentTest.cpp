/*
 * Checks how a track segment turns a fraction or a distance into a position and rotation along its
 * path, and what it sets up and tears down around that path. The tests build a small object tree
 * in an empty scene, switch it on, and then query the segment through its public methods. Expected
 * values come from points laid along one axis, so they can be worked out by hand. The last test
 * also fills the shared coin pool, to tell objects that are recycled from those that are
 * destroyed.
 */
#include "track/TrackSegment.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/GameTest.h"
#include "track/Coin.h"
#include "track/Pooler.h"

#include <cmath>
#include <limits>

using platform::Ref;
using platform::SceneObject;

namespace {

class TrackSegmentTest : public testing_support::GameTest {
protected:
    TrackSegmentTest() {
        engine().RegisterScene("Track", [](platform::Scene&) {});
        engine().LoadScene("Track");
        engine().ApplySceneRequests();
    }

    // A segment as a copied template: path points under "Path", enabled once complete.
    TrackSegment& MakeSegment(const std::vector<glm::vec3>& points, const std::vector<float>& yawDegrees) {
        // The root stays inactive until the component and its pathParent are in place, because
        // enabling the segment already reads the path: the tests find a length and holders without
        // asking for them. yawDegrees is indexed alongside points, so it needs at least as many
        // entries.
        SceneObject& root = engine().CreateObject("Segment");
        root.SetActive(false);
        SceneObject& path = engine().CreateObject("Path", root);
        for (size_t i = 0; i < points.size(); ++i) {
            platform::Transform& point = engine().CreateObject("Point", path).GetTransform();
            point.SetLocalPosition(points[i]);
            point.SetLocalEulerAngles({0.0f, yawDegrees[i], 0.0f});
        }
        TrackSegment& segment = root.AddComponent<TrackSegment>();
        segment.pathParent = path;
        root.SetActive(true);
        return segment;
    }

    // The pieces are 10 and 20 units long on purpose: with equal pieces, spreading by point and
    // spreading by length would give the same answers.
    TrackSegment& ThreePointSegment() { return MakeSegment({{0, 0, 0}, {0, 0, 10}, {0, 0, 30}}, {0, 90, 180}); }

    static glm::quat Yaw(float degrees) { return platform::RotationFromEuler({0.0f, degrees, 0.0f}); }
    static float Angle(const glm::quat& a, const glm::quat& b) { return glm::angle(glm::inverse(a) * b); }
};

TEST_F(TrackSegmentTest, PointsAreSpreadEvenlyOverThePiecesOfThePath) {
    struct Case {
        float t;
        glm::vec3 position;
        glm::quat rotation;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With two pieces, t is doubled: 0.75 becomes 1.5, half-way through the second piece, so z =
    // 10 + 0.5 * 20 = 20, where three quarters of the length would give 22.5. Values outside 0 to
    // 1 stop at the nearer end, and NaN gives the start.
    const Case cases[] = {
        {-1.0f, {0, 0, 0}, Yaw(0)},
        {0.0f, {0, 0, 0}, Yaw(0)},
        {0.25f, {0, 0, 5}, platform::LerpRotation(Yaw(0), Yaw(90), 0.5f)},
        {0.5f, {0, 0, 10}, Yaw(90)},
        // Half-way along the second piece, not three quarters of the length.
        {0.75f, {0, 0, 20}, platform::LerpRotation(Yaw(90), Yaw(180), 0.5f)},
        {1.0f, {0, 0, 30}, Yaw(180)},
        {3.0f, {0, 0, 30}, Yaw(180)},
        {nan, {0, 0, 0}, Yaw(0)},
    };
    TrackSegment& segment = ThreePointSegment();
    EXPECT_FLOAT_EQ(segment.worldLength(), 30.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        glm::vec3 position;
        glm::quat rotation;
        segment.GetPointAt(c.t, position, rotation);
        EXPECT_LT(glm::distance(position, c.position), 1e-5f);
        EXPECT_LT(Angle(rotation, c.rotation), 1e-3f);
    }

    // The exit point is exact: the next segment starts there.
    glm::vec3 position;
    glm::quat rotation;
    segment.GetPointAt(1.0f, position, rotation);
    // Child 2 is the last path point. The comparison has no tolerance, unlike the loop above, so
    // an interpolated result with a rounding error would fail.
    const platform::Transform& exit = segment.pathParent->Child(2).GetTransform();
    EXPECT_EQ(position, exit.Position());
    EXPECT_EQ(rotation, exit.Rotation());

    // Distances go through the fraction: 15 units is the middle point, 10 units along the path.
    segment.GetPointAtInWorldUnit(15.0f, position, rotation);
    EXPECT_LT(glm::distance(position, glm::vec3(0, 0, 10)), 1e-5f);
}

TEST_F(TrackSegmentTest, PathFollowsTheSegmentsWorldPlacement) {
    TrackSegment& segment = ThreePointSegment();
    // A yaw of 90 turns local +z into world +x, so the last point (0, 0, 30) lands at (5 + 30, 0,
    // 100), and its own yaw of 180 becomes 270. Moving and turning leave the length at 30.
    segment.GetTransform().SetPositionAndRotation({5, 0, 100}, Yaw(90));
    segment.UpdateWorldLength();
    EXPECT_FLOAT_EQ(segment.worldLength(), 30.0f);
    glm::vec3 position;
    glm::quat rotation;
    segment.GetPointAt(1.0f, position, rotation);
    EXPECT_LT(glm::distance(position, glm::vec3(35, 0, 100)), 1e-4f);
    EXPECT_LT(Angle(rotation, Yaw(270)), 1e-3f);
}

TEST_F(TrackSegmentTest, ShortPathsHaveNoLength) {
    TrackSegment& single = MakeSegment({{0, 0, 4}}, {0});
    EXPECT_EQ(single.worldLength(), 0.0f);
    glm::vec3 position;
    glm::quat rotation;
    // With a length of zero, 3 units cannot be turned into a fraction by dividing; the single
    // point must still come back.
    single.GetPointAtInWorldUnit(3.0f, position, rotation);
    EXPECT_EQ(position, glm::vec3(0, 0, 4));
}

TEST_F(TrackSegmentTest, EnablingCreatesTheHoldersAtTheSegmentsOrigin) {
    TrackSegment& segment = ThreePointSegment();
    ASSERT_TRUE(segment.objectRoot);
    ASSERT_TRUE(segment.collectibleTransform);
    EXPECT_EQ(segment.objectRoot->Name(), "ObjectRoot");
    EXPECT_EQ(segment.objectRoot->Parent(), &segment.Owner());
    EXPECT_EQ(segment.collectibleTransform->Name(), "Collectibles");
    EXPECT_EQ(segment.collectibleTransform->Parent(), segment.objectRoot.Get());
    // MakeSegment never moves the root, so the segment's origin is the world origin here.
    EXPECT_EQ(segment.collectibleTransform->GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(TrackSegmentTest, CleanupPoolsTheCoinsAndDestroysTheRest) {
    SceneObject& coinTemplate = engine().CreateObject("Coin", &engine().TemplateLibrary());
    coinTemplate.AddComponent<Coin>();
    Coin::coinPool = std::make_unique<Pooler>(coinTemplate, 2);

    // Held as a Ref because the segment is destroyed below, and a Ref can then be tested where a
    // plain reference would dangle.
    Ref<TrackSegment> segment(&ThreePointSegment());
    std::vector<Ref<SceneObject>> coins;
    for (int i = 0; i < 3; ++i) {
        SceneObject* coin = Coin::coinPool->Get({0, 0, 1.5f * i}, Yaw(0));
        // Coins hang under the collectibles holder while the obstacle sits directly under the
        // object root, so both levels of the hierarchy are covered.
        coin->SetParent(segment->collectibleTransform.Get(), true);
        coins.emplace_back(coin);
    }
    Ref<SceneObject> obstacle(&engine().CreateObject("Obstacle", *segment->objectRoot));

    segment->Cleanup();
    // A frame is run before the checks so that the destruction has taken effect.
    Frames(1);
    EXPECT_FALSE(segment);
    EXPECT_FALSE(obstacle);
    for (const Ref<SceneObject>& coin : coins) {
        ASSERT_TRUE(coin);
        EXPECT_EQ(coin->Parent(), nullptr);
        EXPECT_FALSE(coin->IsActiveSelf());
    }
    // Freed first child first, so the last coin comes out first.
    EXPECT_EQ(Coin::coinPool->Get(), coins[2].Get());
    // Getting three different coins back also shows that none was returned to the pool twice.
    EXPECT_EQ(Coin::coinPool->Get(), coins[1].Get());
    EXPECT_EQ(Coin::coinPool->Get(), coins[0].Get());
}

} // namespace
