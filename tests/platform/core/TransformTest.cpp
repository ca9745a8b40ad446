/*
 * Checks placement in the hierarchy, the rotation helpers and the serial that tells caches when a
 * world placement may have changed. World values are derived from the local ones through the chain
 * of parents, so tests change one object and read another. Angles are in degrees, forward is +Z
 * and up is +Y. Vectors are compared with a small tolerance because they pass through float
 * rotations.
 */
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "support/EngineTest.h"

#include <glm/gtc/epsilon.hpp>

using namespace platform;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using TransformTest = testing_support::EngineTest;

// The child's offset (0, 0, 1) is scaled by 2, turned to (2, 0, 0) and then moved by the parent's
// (10, 0, 0), giving (12, 0, 0).
TEST_F(TransformTest, WorldPlacementComposesDownTheHierarchy) {
    SceneObject& parent = engine().CreateObject("Parent");
    SceneObject& child = engine().CreateObject("Child", parent);
    parent.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    parent.GetTransform().SetEulerAngles(glm::vec3(0, 90, 0));
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    child.GetTransform().SetLocalPosition(glm::vec3(0, 0, 1));
    // Turning 90 degrees about up takes forward to the right.
    ExpectNear(parent.GetTransform().Forward(), glm::vec3(1, 0, 0));
    ExpectNear(child.GetTransform().Position(), glm::vec3(12, 0, 0));
    ExpectNear(child.GetTransform().EulerAngles(), glm::vec3(0, 90, 0));

    // The child's position has already been read once, so a stored world value must not outlive
    // the parent's move.
    parent.GetTransform().SetPosition(glm::vec3(0));
    ExpectNear(child.GetTransform().Position(), glm::vec3(2, 0, 0));
}

// Passing true keeps the world position and recomputes the local one: (1, 1, 1) under A at (5, 0,
// 0) becomes (-4, 1, 1). Passing false keeps the local value, which is then also the world value
// because B sits at the origin.
TEST_F(TransformTest, ReparentingKeepsOrDropsWorldPlacement) {
    SceneObject& a = engine().CreateObject("A");
    SceneObject& b = engine().CreateObject("B");
    SceneObject& item = engine().CreateObject("Item");
    a.GetTransform().SetPosition(glm::vec3(5, 0, 0));
    item.GetTransform().SetPosition(glm::vec3(1, 1, 1));

    item.SetParent(&a, true);
    ExpectNear(item.GetTransform().Position(), glm::vec3(1, 1, 1));
    ExpectNear(item.GetTransform().LocalPosition(), glm::vec3(-4, 1, 1));
    item.SetParent(&b, false);
    ExpectNear(item.GetTransform().Position(), glm::vec3(-4, 1, 1));
    item.SetParent(nullptr, true);
    EXPECT_EQ(item.Parent(), nullptr);
    ExpectNear(item.GetTransform().Position(), glm::vec3(-4, 1, 1));
}

// The item's own active flag is not touched, so it is active again as soon as it leaves the hidden
// parent.
TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivates) {
    SceneObject& hidden = engine().CreateObject("Hidden");
    hidden.SetActive(false);
    SceneObject& item = engine().CreateObject("Item");
    item.SetParent(&hidden);
    EXPECT_FALSE(item.IsActiveInHierarchy());
    item.SetParent(nullptr);
    EXPECT_TRUE(item.IsActiveInHierarchy());
}

TEST_F(TransformTest, EulerAnglesRoundTripInTheGameConvention) {
    const glm::vec3 cases[] = {{0, 30, 0}, {10, 20, 30}, {350, 180, 5}, {0, 0, 90}, {45, 270, 0}};
    for (const glm::vec3& angles : cases) {
        glm::quat rotation = RotationFromEuler(angles);
        glm::quat again = RotationFromEuler(EulerFromRotation(rotation));
        // Different angles can describe the same turn, so the rotations are compared instead. A
        // quaternion and its negative are the same rotation, hence the absolute value: a dot
        // product near 1 or -1 is a match.
        EXPECT_NEAR(std::abs(glm::dot(rotation, again)), 1.0f, 1e-5f) << angles.x << "," << angles.y << "," << angles.z;
    }
    // A plain turn beyond 90 degrees must come back as such, not as an equal mix of three angles.
    ExpectNear(EulerFromRotation(RotationFromEuler({0, 130, 0})), glm::vec3(0, 130, 0));
}

TEST_F(TransformTest, LookRotationAndMoveTowards) {
    // Straight backwards is a half turn from forward, where many axes would do; the next line
    // checks that up stays up for a sideways look.
    ExpectNear(LookRotation(glm::vec3(0, 0, -1)) * Axes::Forward, glm::vec3(0, 0, -1));
    ExpectNear(LookRotation(glm::vec3(1, 0, 0)) * Axes::Up, glm::vec3(0, 1, 0));
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0). The step of 10 below stops
    // at the target instead of passing it.
    ExpectNear(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 1.0f), glm::vec3(0.6f, 0.8f, 0));
    ExpectNear(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 10.0f), glm::vec3(3, 4, 0));
    EXPECT_FLOAT_EQ(MoveTowards(1.0f, 0.0f, 0.25f), 0.75f);
}

TEST_F(TransformTest, LerpRotationTakesTheShortArcAndClamps) {
    glm::quat a = RotationFromEuler({0, 0, 0});
    glm::quat b = RotationFromEuler({0, 90, 0});
    ExpectNear(EulerFromRotation(LerpRotation(a, b, 0.5f)), glm::vec3(0, 45, 0));
    // -b is the same rotation as b, but blending towards it without flipping the sign would go the
    // long way round.
    ExpectNear(EulerFromRotation(LerpRotation(a, -b, 0.5f)), glm::vec3(0, 45, 0));
    // A factor of 2 is treated as 1 and ends at b.
    ExpectNear(EulerFromRotation(LerpRotation(a, b, 2.0f)), glm::vec3(0, 90, 0));
}

TEST_F(TransformTest, TheChangeSerialGrowsWhenTheWorldPlacementMayHaveChangedAndOnlyThen) {
    SceneObject& parent = engine().CreateObject("Parent");
    SceneObject& child = engine().CreateObject("Child", parent);
    SceneObject& other = engine().CreateObject("Other");
    Transform& watched = child.GetTransform();
    // A reader takes the serial and then reads the placement, as a cache of world values would.
    uint64_t seen = 0;
    // Takes the serial before reading the position, so a change after the read shows up at the
    // next call. The read matters: the serial need not grow again for further changes until the
    // placement has been read.
    auto changed = [&] {
        bool grew = watched.ChangeSerial() != seen;
        seen = watched.ChangeSerial();
        (void)watched.Position();
        return grew;
    };
    // Brings seen up to date, so the checks below start from a known serial.
    changed();
    // The latest serial is shared by all transforms; reading a rotation must raise neither it nor
    // the watched one.
    uint64_t latest = Transform::LatestChangeSerial();
    (void)parent.GetTransform().Rotation();
    EXPECT_FALSE(changed());
    EXPECT_EQ(Transform::LatestChangeSerial(), latest);

    watched.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(changed());
    // Two parent moves without a read in between: the serial grew at the first and stays new.
    parent.GetTransform().SetPosition({0, 5, 0});
    parent.GetTransform().SetPosition({0, 6, 0});
    EXPECT_TRUE(changed());
    EXPECT_FALSE(changed());
    // A new parent may alter the world placement, and from here on changes to Other count while
    // those to the old parent do not.
    child.SetParent(&other);
    EXPECT_TRUE(changed());
    other.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(changed());
    parent.GetTransform().SetPosition({0, 7, 0});  // no longer an ancestor
    EXPECT_FALSE(changed());
    EXPECT_GT(Transform::LatestChangeSerial(), latest);
}

} // namespace
