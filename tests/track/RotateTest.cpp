/*
 * Lets a spinning component run for one second of frames and compares both the object's rotation
 * and the angles the component keeps with the starting tilt plus a hundred degrees about y.
 */
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "support/EngineTest.h"
#include "track/Rotate.h"

#include <cmath>

using namespace platform;

namespace {

using RotateTest = testing_support::EngineTest;

TEST_F(RotateTest, SpinsAHundredDegreesASecondAboutTheVerticalAxis) {
    SceneObject& object = engine().CreateObject("Pickup");
    object.GetTransform().SetEulerAngles({10.0f, 30.0f, 0.0f});
    Rotate& rotate = object.AddComponent<Rotate>();
    Frames(30);  // one second
    glm::quat expected = RotationFromEuler({10.0f, 130.0f, 0.0f});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. The expected y is 30 + 100 = 130 degrees, with the tilt of 10 kept.
    EXPECT_NEAR(std::abs(glm::dot(object.GetTransform().Rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(rotate.angle.y, 130.0f, 1e-3f);
    EXPECT_NEAR(rotate.angle.x, 10.0f, 1e-3f);
}

} // namespace
