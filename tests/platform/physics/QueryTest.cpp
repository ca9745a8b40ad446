/*
 * Checks the world's direct queries, which are rays, sphere checks and box overlaps, against
 * colliders placed by the fixture's helpers. Queries are often made with no frame run in between,
 * because they have to reflect moves, layer changes and switching off at once. Objects carry a
 * layer number while queries take a bit mask. Box takes full side lengths, but OverlapBox takes
 * half lengths around its centre, which matters when following the numbers.
 */
#include "PhysicsFixture.h"

#include "core/Engine.h"
#include "core/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

using namespace platform;
using testing_support::PhysicsTest;

namespace {

using QueryTest = PhysicsTest;

// Bit n selects layer n, so these match the objects placed with layers 8 and 9.
constexpr uint32_t k_Coins = 1u << 8;
constexpr uint32_t k_Obstacles = 1u << 9;

TEST_F(QueryTest, ARayFindsTheNearestColliderOnItsMaskOnly) {
    // Looking down from y = 10: a coin-layer slab at y 4..5 above an obstacle slab at y 0..1.
    Box("High", {0, 4.5f, 0}, {4, 1, 4}, false, 8);
    // This slab is a trigger and the other is not, yet a ray must hit either.
    Box("Low", {0, 0.5f, 0}, {4, 1, 4}, true, 9);
    struct Case {
        uint32_t mask;
        const char* hit;
        float y;
    };
    // With both bits set the nearer slab wins: from y = 10 the top of High is 5 away and the top
    // of Low is 9 away.
    const Case cases[] = {{k_Obstacles, "Low", 1.0f}, {k_Coins, "High", 5.0f}, {k_Coins | k_Obstacles, "High", 5.0f},
                          {1u << 3, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        bool found = world.Raycast({1, 10, 1}, {0, -1, 0}, 100.0f, c.mask, hit);
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->Owner().Name(), c.hit);
        EXPECT_NEAR(hit.point.x, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.point.y, c.y, 1e-3f);
        EXPECT_NEAR(hit.distance, 10.0f - c.y, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    }
}

TEST_F(QueryTest, ARayStopsAtItsLengthAndRejectsMeaninglessInput) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    RaycastHit hit;
    // The ground's top is at y = 0, exactly 10 below the start, so 9.9 falls short and 10.1
    // reaches it.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 9.9f, PhysicsWorld::k_AllLayers, hit));
    // The direction has length 3, but reach and distance are still measured in world units, so the
    // hit is at 10.
    EXPECT_TRUE(world.Raycast({0, 10, 0}, {0, -3, 0}, 10.1f, PhysicsWorld::k_AllLayers, hit));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    // A direction of zero length or a negative reach finds nothing, while an infinite reach is
    // accepted.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, 0, 0}, 100.0f, PhysicsWorld::k_AllLayers, hit));
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, -1.0f, PhysicsWorld::k_AllLayers, hit));
    EXPECT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, INFINITY, PhysicsWorld::k_AllLayers, hit));
}

TEST_F(QueryTest, ASphereCheckFindsOverlapsOnItsMask) {
    // An obstacle in the middle lane; spheres of radius 0.4 at the three lanes.
    Box("Obstacle", {0, 0.5f, 10}, {1, 1, 1}, false, 9);
    Sphere("Coin", {1, 0.5f, 10}, 0.3f, true, 8);
    EXPECT_TRUE(world.CheckSphere({0, 0.5f, 10}, 0.4f, k_Obstacles));
    // In this lane the sphere spans x 0.6 to 1.4 and stays 0.1 clear of the obstacle; the coin
    // there is on another layer.
    EXPECT_FALSE(world.CheckSphere({1, 0.5f, 10}, 0.4f, k_Obstacles));
    EXPECT_TRUE(world.CheckSphere({1, 0.5f, 10}, 0.4f, k_Coins));
    EXPECT_FALSE(world.CheckSphere({-1, 0.5f, 10}, 0.4f, PhysicsWorld::k_AllLayers));
    // The obstacle's face is at x = 0.5: a sphere reaching 0.51 misses, one reaching 0.45 meets it.
    EXPECT_FALSE(world.CheckSphere({0.91f, 0.5f, 10}, 0.4f, k_Obstacles));
    EXPECT_TRUE(world.CheckSphere({0.95f, 0.5f, 10}, 0.5f, k_Obstacles));
}

TEST_F(QueryTest, ABoxOverlapFillsAtMostItsBufferAndSaysHowManyItWrote) {
    // 30 coins on a line z = 0..29 and an obstacle among them.
    for (int i = 0; i < 30; ++i) Sphere("Coin", {0, 0, static_cast<float>(i)}, 0.25f, true, 8);
    Box("Obstacle", {0, 0, 5}, {1, 1, 1}, false, 9);
    const glm::quat straight(1, 0, 0, 0);

    // Marks slots that were not written. It is not a real collider and serves only for comparing
    // addresses.
    Collider* sentinel = reinterpret_cast<Collider*>(&world);
    std::vector<Collider*> buffer(40, sentinel);
    // The box spans z -5 to 35 and so holds all 30 coins, but only 20 slots are offered.
    int count = world.OverlapBox({0, 0, 15}, {1, 1, 20}, straight, buffer.data(), 20, k_Coins);
    EXPECT_EQ(count, 20);
    EXPECT_TRUE(std::all_of(buffer.begin() + 20, buffer.end(), [&](Collider* c) { return c == sentinel; }));

    count = world.OverlapBox({0, 0, 15}, {1, 1, 20}, straight, buffer.data(), 40, k_Coins);
    EXPECT_EQ(count, 30);
    // A set drops duplicates, so 30 entries prove that no coin was reported twice.
    std::set<Collider*> distinct(buffer.begin(), buffer.begin() + count);
    EXPECT_EQ(distinct.size(), 30u);
    // The obstacle at z = 5 lies inside the box too; the mask alone keeps it out.
    for (Collider* c : distinct) EXPECT_EQ(c->Owner().Layer(), 8);

    // z 9.5..12.5 holds coins 10, 11, 12.
    EXPECT_EQ(world.OverlapBox({0, 0, 11}, {1, 1, 1.5f}, straight, buffer.data(), 40, k_Coins), 3);
    // Three coins match, but with no room the answer is 0: the count is of what was written, not
    // of what was found.
    EXPECT_EQ(world.OverlapBox({0, 0, 11}, {1, 1, 1.5f}, straight, buffer.data(), 0, k_Coins), 0);
    // The same thin box turned a quarter about y lies across the line and meets one coin.
    glm::quat across = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Straight, the box covers z 10.9 to 11.1 and meets only coin 11. Turned, its half length of
    // 1.5 runs along z, from 9.5 to 12.5, and it meets coins 10, 11 and 12.
    EXPECT_EQ(world.OverlapBox({0, 0, 11}, {1.5f, 1, 0.1f}, straight, buffer.data(), 40, k_Coins), 1);
    EXPECT_EQ(world.OverlapBox({0, 0, 11}, {1.5f, 1, 0.1f}, across, buffer.data(), 40, k_Coins), 3);
}

TEST_F(QueryTest, ALongTrackAnswersTheSameBeforeAndAfterItsTreeIsReorganised) {
    // Hundreds of colliders added in a row, as a scene load adds them; the world tidies its trees at
    // the next steps.
    for (int i = 0; i < 300; ++i) Box("Obstacle", {0, 0, 2.0f * i}, {1, 1, 1}, false, 9);
    // Placed at x = 3, clear of the row, so the journal stays empty until the runner is moved.
    SceneObject& runner = Box("Runner", {3, 0, 0}, {1, 1, 1.2f}, true);
    Record(runner);
    Collider* found[8];
    // Asked once before and once after the frames, so the same answers must come from the trees in
    // both states.
    auto answers = [&] {
        RaycastHit hit;
        // Obstacles stand at even z and are 1 long, so z = 300 is hit while 301 falls in the gap
        // from 300.5 to 301.5.
        EXPECT_TRUE(world.Raycast({0, 5, 300}, {0, -1, 0}, 10, k_Obstacles, hit));
        EXPECT_FALSE(world.Raycast({0, 5, 301}, {0, -1, 0}, 10, k_Obstacles, hit));
        // Spans z 299.4 to 302.6 and so reaches the obstacles at 300 and 302.
        EXPECT_EQ(world.OverlapBox({0, 0, 301}, {1, 1, 1.6f}, glm::quat(1, 0, 0, 0), found, 8, k_Obstacles), 2);
        // The last obstacle, at 2 * 299 = 598; the sphere reaches down to y = 0.4, just below its
        // top at 0.5.
        EXPECT_TRUE(world.CheckSphere({0, 0.6f, 598}, 0.2f, k_Obstacles));
    };
    answers();
    Frames(10);
    answers();
    // The runner now spans z 400.4 to 401.6 and overlaps the obstacles at 400 and 402 by 0.1 each,
    // hence two entries.
    runner.GetTransform().SetPosition({0, 0, 401});
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Runner <- Obstacle", "Runner <- Obstacle"}));
}

TEST_F(QueryTest, QueriesSeeObjectsWhereTheyWereMovedInTheSameFrame) {
    SceneObject& segment = engine().CreateObject("Segment");
    SceneObject& obstacle = Box("Obstacle", {0, 0, 0}, {1, 1, 1}, false, 9);
    obstacle.SetParent(&segment);
    EXPECT_TRUE(world.CheckSphere({0, 0, 0}, 0.1f, k_Obstacles));

    obstacle.GetTransform().SetPosition({3, 0, 0});
    EXPECT_FALSE(world.CheckSphere({0, 0, 0}, 0.1f, k_Obstacles));
    EXPECT_TRUE(world.CheckSphere({3, 0, 0}, 0.1f, k_Obstacles));

    // Moving, turning and scaling the parent moves the child's shape with it.
    segment.GetTransform().SetPosition({0, 0, -100});
    EXPECT_FALSE(world.CheckSphere({3, 0, 0}, 0.1f, k_Obstacles));
    EXPECT_TRUE(world.CheckSphere({3, 0, -100}, 0.1f, k_Obstacles));
    segment.GetTransform().SetEulerAngles({0, 90, 0});
    // A quarter turn about y carries the child's offset (3, 0, 0) to (0, 0, -3), which with the
    // parent at z = -100 gives -103.
    EXPECT_TRUE(world.CheckSphere({0, 0, -103}, 0.1f, k_Obstacles));
    segment.GetTransform().SetLocalScale({2, 2, 2});
    // Doubling the scale moves the centre to z = -106 and makes the box 2 long, so it spans -107
    // to -105. The point -106.9 is inside only if both the offset and the size were scaled.
    EXPECT_TRUE(world.CheckSphere({0, 0, -106.9f}, 0.1f, k_Obstacles));
    EXPECT_FALSE(world.CheckSphere({0, 0, -103}, 0.1f, k_Obstacles));

    // A layer change counts at once too.
    obstacle.SetLayer(8);
    EXPECT_FALSE(world.CheckSphere({0, 0, -106}, 0.1f, k_Obstacles));
    EXPECT_TRUE(world.CheckSphere({0, 0, -106}, 0.1f, k_Coins));
}

TEST_F(QueryTest, AColliderThatIsOffAnswersNoQuery) {
    SceneObject& obstacle = Box("Obstacle", {0, 0.5f, 0}, {1, 1, 1}, false, 9);
    BoxCollider& box = *obstacle.GetComponent<BoxCollider>();
    Collider* found[4];
    RaycastHit hit;
    // Requires the three kinds of query to agree, so the one flag returned speaks for all of them.
    auto answers = [&] {
        int overlaps = world.OverlapBox({0, 0.5f, 0}, {1, 1, 1}, glm::quat(1, 0, 0, 0), found, 4, k_Obstacles);
        bool sphere = world.CheckSphere({0, 0.5f, 0}, 0.4f, k_Obstacles);
        bool ray = world.Raycast({0, 5, 0}, {0, -1, 0}, 10, k_Obstacles, hit);
        EXPECT_EQ(overlaps == 1, sphere);
        EXPECT_EQ(sphere, ray);
        return sphere;
    };
    EXPECT_TRUE(answers());
    box.SetEnabled(false);
    EXPECT_FALSE(answers());
    // A disabled collider also leaves the world's count, although its object still exists.
    EXPECT_EQ(world.ColliderCount(), 0);
    box.SetEnabled(true);
    obstacle.SetActive(false);
    EXPECT_FALSE(answers());
    obstacle.SetActive(true);
    EXPECT_TRUE(answers());
    engine().Destroy(obstacle);
    Frames(1);
    EXPECT_FALSE(answers());
}

TEST_F(QueryTest, ACopyOfATemplateCollidesAsTheTemplateDescribes) {
    SceneObject& original = engine().TemplateLibrary().CreateObject("Coin");
    original.SetLayer(8);
    original.AddComponent<SphereCollider>(0.5f, glm::vec3(0, 1, 0), true);
    // An object in the template library takes no part in the world; only its copy does.
    EXPECT_EQ(world.ColliderCount(), 0);
    SceneObject& copy = engine().Copy(original, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(world.ColliderCount(), 1);
    // The centre is offset by 1 and the radius is 0.5, so the copy spans y 0.5 to 1.5. A check
    // with radius 0 tests a single point: 1.45 is inside and 0.45 is not.
    EXPECT_TRUE(world.CheckSphere({5, 1.45f, 0}, 0.0f, k_Coins));
    EXPECT_FALSE(world.CheckSphere({5, 0.45f, 0}, 0.0f, k_Coins));

    nlohmann::ordered_json described;
    copy.GetComponent<SphereCollider>()->Describe(described);
    // The text is compared exactly and ordered_json keeps insertion order, so Describe has to
    // write its fields in this order.
    EXPECT_EQ(described.dump(), R"({"center":[0.0,1.0,0.0],"isTrigger":true,"radius":0.5})");
}

} // namespace
