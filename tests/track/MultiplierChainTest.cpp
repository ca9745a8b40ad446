/*
 * Checks that MultiplierChain feeds a number through its handlers in the order they were added,
 * each taking the previous result. Plain functions cover order, duplicates and removal; component
 * methods cover identity per instance and the component's destruction.
 */
#include "platform/core/SceneObject.h"
#include "support/EngineTest.h"
#include "track/MultiplierChain.h"

using namespace platform;

namespace {

int32_t Double(int32_t m) { return m * 2; }
int32_t AddOne(int32_t m) { return m + 1; }

class Multiplying final : public Component {
    PLATFORM_COMPONENT(Multiplying)
public:
    int32_t factor = 3;
    int32_t MultiplyModify(int32_t m) { return m * factor; }
};

TEST(MultiplierChainTest, RunsInOrderAddedTwiceTwiceAndRemovesTheLastOccurrence) {
    MultiplierChain chain;
    EXPECT_TRUE(chain.empty());
    chain += Double;
    chain += AddOne;
    chain += Double;
    // 5 doubles to 10, gains one to 11 and doubles to 22; any other order of the three gives a
    // different number.
    EXPECT_EQ(chain(5), ((5 * 2) + 1) * 2);
    chain -= Double;  // the last one: Double, AddOne remain
    EXPECT_EQ(chain(5), 5 * 2 + 1);
    chain -= AddOne;
    chain -= AddOne;  // not there any more: nothing happens
    EXPECT_EQ(chain(5), 10);
    chain -= Double;
    EXPECT_TRUE(chain.empty());
}

class MultiplierChainComponentTest : public testing_support::EngineTest {};

TEST_F(MultiplierChainComponentTest, AComponentsHandlerIsItsOwnAndPassesThroughOnceItIsGone) {
    SceneObject& object = engine().CreateObject("Power-ups");
    auto& triple = object.AddComponent<Multiplying>();
    // Same type and method as triple, so removal has to compare the instance too: 3 * 4 = 12
    // first, then 4.
    auto& quadruple = object.AddComponent<Multiplying>();
    quadruple.factor = 4;
    MultiplierChain chain;
    chain += MultiplierModifier::Of<&Multiplying::MultiplyModify>(triple);
    chain += MultiplierModifier::Of<&Multiplying::MultiplyModify>(quadruple);
    EXPECT_EQ(chain(1), 12);
    chain -= MultiplierModifier::Of<&Multiplying::MultiplyModify>(triple);
    EXPECT_EQ(chain(1), 4);
    EXPECT_EQ(chain.size(), 1u);
    engine().Destroy(object);
    // After this frame the component is gone though its handler was not removed, and the chain
    // must hand 1 back unchanged.
    Frames(1);
    EXPECT_EQ(chain(1), 1);
}

} // namespace
