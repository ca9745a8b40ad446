/*
 * Places the arrow at chosen local x positions and runs one physics step from each, checking the
 * rightward move and the jump back to the left end.
 */
#include "platform/core/SceneObject.h"
#include "support/EngineTest.h"
#include "track/MovingArrow.h"

using namespace platform;

namespace {

using MovingArrowTest = testing_support::EngineTest;

TEST_F(MovingArrowTest, MovesRightEachStepAndJumpsBackFromTheRightEdge) {
    const float step = engine().Time().fixedStep;
    struct Case {
        float x;
        float expected;
    };
    // The jump lies between 203.2 and 203.3, and the move follows in the same step: 203.3 becomes
    // -204.1 and ends at -204.1 + step * 100.
    const Case cases[] = {
        {203.2f, 203.2f + step * 100.0f},
        {203.3f, -204.1f + step * 100.0f},
        {250.0f, -204.1f + step * 100.0f},
        {-204.1f, -204.1f + step * 100.0f},
        {0.0f, step * 100.0f},
    };
    SceneObject& parent = engine().CreateObject("Panel");
    // An offset parent makes local and world x differ by 10, so moving or comparing in world space
    // would fail.
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    SceneObject& arrow = engine().CreateObject("Arrow", parent);
    arrow.AddComponent<MovingArrow>();
    for (const Case& c : cases) {
        arrow.GetTransform().SetLocalPosition({c.x, 2.0f, 3.0f});
        uint64_t steps = engine().PhysicsStepCount();
        engine().RunFrame(step);
        ASSERT_EQ(engine().PhysicsStepCount(), steps + 1);
        EXPECT_NEAR(arrow.GetTransform().LocalPosition().x, c.expected, 1e-3f) << c.x;
        EXPECT_EQ(arrow.GetTransform().LocalPosition().y, 2.0f);
        EXPECT_EQ(arrow.GetTransform().LocalPosition().z, 3.0f);
    }
}

} // namespace
