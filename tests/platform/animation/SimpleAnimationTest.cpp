/*
 * Tests SimpleAnimation, which plays a single clip on its own object without a state machine. A
 * clip that doesn't loop stops by itself and leaves the object in its last pose, while a looping
 * one runs until Stop.
 */
#include "animation/SimpleAnimation.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "support/EngineTest.h"

#include <cmath>

using namespace platform;

namespace {

// An angle in degrees brought into (-180, 180].
float Signed(float degrees) {
    // One turn of correction is enough after the remainder, so 270 becomes -90.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    if (wrapped <= -180.0f) wrapped += 360.0f;
    return wrapped;
}

using SimpleAnimationTest = testing_support::EngineTest;

TEST_F(SimpleAnimationTest, AClipPlaysForItsLengthAndHoldsItsLastPose) {
    SceneObject& barrier = engine().CreateObject("Barrier");
    barrier.GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    auto& animation = barrier.AddComponent<SimpleAnimation>();
    animation.length = 0.5f;
    animation.motion = {Pose::Fall, 1.0f};
    EXPECT_FALSE(animation.IsPlaying());

    animation.Play();
    // Fourteen frames are 0.467 s and sixteen are 0.533 s, so the 0.5 s clip must end between the
    // two checks.
    Frames(14);
    EXPECT_TRUE(animation.IsPlaying());
    Frames(2);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_NEAR(Signed(barrier.GetTransform().LocalEulerAngles().x), -90.0f, 0.01f);
    EXPECT_EQ(barrier.GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, 3.0f));

    // Playing again starts over from the upright placement, wherever the game has moved it.
    barrier.GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    animation.Play();
    EXPECT_EQ(barrier.GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, 5.0f));
    // Play puts the object upright at once, before a frame runs.
    EXPECT_NEAR(Signed(barrier.GetTransform().LocalEulerAngles().x), 0.0f, 0.01f);
}

TEST_F(SimpleAnimationTest, ALoopingClipKeepsPlaying) {
    auto& animation = engine().CreateObject("Pickup").AddComponent<SimpleAnimation>();
    animation.length = 0.5f;
    animation.loop = true;
    animation.motion = {Pose::Spin, 1.0f};
    animation.Play();
    // Forty frames are 1.33 s, more than two passes of the clip.
    Frames(40);
    EXPECT_TRUE(animation.IsPlaying());
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
}

} // namespace
