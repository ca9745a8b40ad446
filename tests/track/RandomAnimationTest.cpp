/*
 * Enters an animator state many times and collects the values its RandomAnimation behaviour writes
 * to an integer parameter, which must cover the range from 0 to count - 1.
 */
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTest.h"
#include "track/RandomAnimation.h"

#include <set>

using namespace platform;

namespace {

using RandomAnimationTest = testing_support::EngineTest;

TEST_F(RandomAnimationTest, EachEntryDrawsAVariantBelowTheCount) {
    struct Case {
        int count;
        std::set<int> expected;
    };
    const Case cases[] = {{3, {0, 1, 2}}, {1, {0}}};
    for (const Case& c : cases) {
        auto controller = std::make_shared<AnimatorController>("Idle variants");
        // Starts at -1, outside the expected sets, so an entry that draws nothing shows up.
        controller->AddInt("Variant", -1);
        controller->AddState("Idle", 1.0f);
        controller->AddBehaviour<RandomAnimation>("Idle", "Variant", c.count);
        Animator& animator = engine().CreateObject("Character").AddComponent<Animator>(controller);
        std::set<int> seen;
        // With three even variants, 100 entries miss one with a chance of about 7 in 10^18.
        for (int visit = 0; visit < 100; ++visit) {
            animator.Play("Idle");
            seen.insert(animator.GetInteger("Variant"));
        }
        EXPECT_EQ(seen, c.expected) << c.count;
    }
}

} // namespace
