/*
 * Checks the timing and order of a frame: how many fixed physics steps it runs, how the time scale
 * and the cap on long frames affect it, and when each hook and routine gets its turn. A component
 * counts its physics steps, and a system and that component write to one shared journal, so the
 * sequence can be compared as a list.
 */
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class StepCounter final : public Component {
    PLATFORM_COMPONENT(StepCounter)
public:
    int steps = 0;
    float stepDelta = 0.0f;
    // Null unless a test wants the order recorded, in which case the hooks write to it.
    std::vector<std::string>* journal = nullptr;

protected:
    void OnPhysicsStep() override {
        ++steps;
        // Inside a physics step DeltaTime gives the fixed step of 0.02 s, whatever the frame's
        // length.
        stepDelta = DeltaTime();
        if (journal) journal->push_back("physics");
    }
    void OnFrame() override {
        if (journal) journal->push_back("frame");
    }
};

class OrderSystem final : public EngineSystem {
public:
    explicit OrderSystem(std::vector<std::string>& journal) : journal(journal) {}
    // A reference to the test's own list, which must outlive the system.
    std::vector<std::string>& journal;
    void OnInputPoll(Engine&) override { journal.push_back("input"); }
    void OnPhysicsStep(Engine&, float) override { journal.push_back("contacts"); }
    void OnTweens(Engine&) override { journal.push_back("tweens"); }
    void OnRender(Engine&) override { journal.push_back("render"); }
    void OnFrameEnd(Engine&) override { journal.push_back("end"); }
};

using FrameLoopTest = testing_support::EngineTest;

TEST_F(FrameLoopTest, PhysicsStepCountFollowsAccumulatedTime) {
    StepCounter& counter = engine().CreateObject("Counter").AddComponent<StepCounter>();
    struct Case {
        float frame;
        int frames;
        int expectedSteps;
    };
    // Each row continues from the time accumulated by the rows before it.
    const Case cases[] = {
        {1.0f / 30.0f, 3, 5},   // 0.1 s
        {0.01f, 1, 5},          // 0.11 s
        {0.01f, 1, 6},          // 0.12 s
        {0.1f, 1, 11},          // 0.22 s
        {1.0f, 1, 27},          // capped at 1/3 s: 0.553 s
    };
    // Steps are the accumulated time divided by 0.02 s, rounded down, and the rest carries over:
    // 0.11 s gives 5 and keeps 0.01 s, so the next 0.01 s makes the sixth. The 1 s frame counts as
    // 1/3 s, and 0.553 / 0.02 = 27.7 gives 27.
    for (const Case& c : cases) {
        for (int i = 0; i < c.frames; ++i) engine().RunFrame(c.frame);
        EXPECT_EQ(counter.steps, c.expectedSteps) << "after frame time " << c.frame;
    }
    EXPECT_FLOAT_EQ(counter.stepDelta, 0.02f);
    EXPECT_EQ(engine().PhysicsStepCount(), 27u);
}

TEST_F(FrameLoopTest, NoPhysicsStepsWhileTimeIsStopped) {
    StepCounter& counter = engine().CreateObject("Counter").AddComponent<StepCounter>();
    engine().SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(counter.steps, 0);
    EXPECT_FLOAT_EQ(engine().Time().delta, 0.0f);
    // Real time goes on at scale 0: 60 frames of 1/30 s.
    EXPECT_NEAR(engine().Time().realTime, 2.0, 1e-5);
    EXPECT_NEAR(engine().Time().time, 0.0, 1e-9);
}

TEST_F(FrameLoopTest, HooksRunInTheOrderOfTheFrame) {
    engine().AddSystem(std::make_unique<OrderSystem>(journal));
    StepCounter& counter = engine().CreateObject("Counter").AddComponent<StepCounter>();
    counter.journal = &journal;
    // The journal is a parameter and not a capture, because a coroutine keeps its parameters in
    // its own frame, while captures stay in the lambda object and are lost with it.
    auto endOfFrame = [](std::vector<std::string>& j) -> Routine {
        co_await NextFrame{};
        j.push_back("frame routine");
        co_await EndOfFrame{};
        j.push_back("end-of-frame routine");
    };
    counter.StartRoutine(endOfFrame(journal));
    // A frame of exactly one physics step, so each entry appears once. The routine's first wait
    // ends after OnFrame and its second after rendering, both within this frame.
    engine().RunFrame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "physics", "contacts", "frame", "frame routine", "tweens",
                                                 "render", "end-of-frame routine", "end"}));
}

TEST_F(FrameLoopTest, TimeScaleScalesDeltaAndTheDeltaIsCapped) {
    engine().SetTimeScale(0.5f);
    engine().RunFrame(0.1f);
    EXPECT_FLOAT_EQ(engine().Time().delta, 0.05f);
    EXPECT_FLOAT_EQ(engine().Time().unscaledDelta, 0.1f);
    engine().SetTimeScale(1.0f);
    engine().RunFrame(2.0f);
    // The cap of 1/3 s applies to the game's delta only; the unscaled delta reports the full 2 s.
    EXPECT_FLOAT_EQ(engine().Time().delta, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine().Time().unscaledDelta, 2.0f);
}

} // namespace
