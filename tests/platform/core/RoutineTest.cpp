/*
 * Pins how coroutines owned by a component are started, suspended, resumed and ended. Worker
 * supplies small routines that write to its journal; a test starts them with StartRoutine, runs
 * frames of 1/30 s and compares what was written. The awaited value decides when a routine goes
 * on: next frame, game or real time, end of frame, physics step, or the end of another routine.
 * Delayed calls are tested beside them because they end under different conditions. RunningCount
 * shows that finished or cancelled work leaves nothing behind.
 */
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// A component whose routines write what they see into a journal.
class Worker final : public Component {
    PLATFORM_COMPONENT(Worker)
public:
    std::vector<std::string> journal;

    Routine Steps() {
        journal.push_back("first");
        co_await NextFrame{};
        journal.push_back("second");
        co_await NextFrame{};
        journal.push_back("third");
    }
    Routine WaitGame(float seconds) {
        co_await Seconds{seconds};
        journal.push_back("game");
    }
    Routine WaitReal(float seconds) {
        co_await RealSeconds{seconds};
        journal.push_back("real");
    }
    Routine Child() {
        journal.push_back("child begins");
        co_await NextFrame{};
        journal.push_back("child ends");
    }
    // Awaiting a Routine directly runs it as a nested one; this body goes on when the child has
    // ended.
    Routine Parent() {
        journal.push_back("parent begins");
        co_await Child();
        journal.push_back("parent ends");
    }
    Routine Instant() {
        journal.push_back("instant");
        co_return;
    }
    Routine ParentOfInstant() {
        co_await Instant();
        journal.push_back("after instant");
    }
    Routine EndOfFrameThenStep() {
        // Both lines record a counter on resuming, which shows the exact frame and physics step at
        // which each wait ended.
        co_await EndOfFrame{};
        journal.push_back("end of frame " + std::to_string(GetEngine().Time().frame));
        co_await NextPhysicsStep{};
        journal.push_back("physics step " + std::to_string(GetEngine().PhysicsStepCount()));
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            journal.push_back("tick");
        }
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public testing_support::EngineTest {
protected:
    // Must stay declared before journal, which binds to a member of this component. Both
    // references dangle once the worker is destroyed.
    Worker& worker = engine().CreateObject("Worker").AddComponent<Worker>();
    std::vector<std::string>& journal = worker.journal;
};

// StartRoutine runs the body up to its first co_await before returning. After "third" the body
// ends, and the runner no longer counts it.
TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    worker.StartRoutine(worker.Steps());
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    Frames(1);
    EXPECT_EQ(journal.back(), "second");
    Frames(1);
    EXPECT_EQ(journal.back(), "third");
    EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    engine().SetTimeScale(0.0f);
    worker.StartRoutine(worker.WaitGame(0.5f));
    worker.StartRoutine(worker.WaitReal(0.5f));
    // 30 frames are 1 s of real time, enough for the real wait of 0.5 s, while game time stands
    // still and no physics step runs.
    Frames(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"real"}));
    EXPECT_EQ(engine().PhysicsStepCount(), 0u);
    engine().SetTimeScale(1.0f);
    // 16 frames add 0.533 s of game time, so the other wait is over too.
    Frames(16);
    EXPECT_EQ(journal, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, GameTimeWaitEndsOnTheFrameItsTimeIsReached) {
    worker.StartRoutine(worker.WaitGame(1.0f));
    // 29 frames reach 0.967 s; the two after them reach 1.033 s, passing the mark at frame 30 with
    // one frame to spare.
    Frames(29);
    EXPECT_TRUE(journal.empty());
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"game"}));
}

// Deactivation ends the routine for good: reactivating does not revive it, so the single tick from
// the first frame stays alone. The delayed call, still pending at that point, survives and fires
// once.
TEST_F(RoutineTest, DeactivatingTheOwnerEndsItsRoutinesButNotItsDelayedCalls) {
    int called = 0;
    worker.StartRoutine(worker.Forever());
    worker.CallAfter(0.1f, [&] { ++called; });
    Frames(1);
    worker.Owner().SetActive(false);
    worker.Owner().SetActive(true);
    Frames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick"}));
    EXPECT_EQ(called, 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerCancelsDelayedCalls) {
    int called = 0;
    worker.CallAfter(0.1f, [&] { ++called; });
    engine().Destroy(worker.Owner());
    // 10 frames are 0.333 s, well past the delay of 0.1 s. The worker is gone by then, so the
    // checks use just the local counter and the engine.
    Frames(10);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallOfAnOwnOperation) {
    struct Loader final : Component {
        PLATFORM_COMPONENT(Loader)
    public:
        int loads = 0;
        void Load() { ++loads; }
    };
    Loader& loader = engine().CreateObject("Loader").AddComponent<Loader>();
    loader.CallAfter(0.5f, &Loader::Load);
    Frames(14);
    EXPECT_EQ(loader.loads, 0);
    Frames(2);
    EXPECT_EQ(loader.loads, 1);
    // One more second shows that the call does not repeat.
    Frames(30);
    EXPECT_EQ(loader.loads, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    worker.Owner().SetActive(false);
    RoutineHandle handle = worker.StartRoutine(worker.Steps());
    EXPECT_FALSE(handle);
    // Calling Steps() only creates the routine; "first" is missing because the body waits for a
    // start that was refused.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log().Contains("inactive", LogLevel::Error));
}

// The parent goes on in the same frame in which its child ends. A child that never suspends does
// not hold it up at all, so both lines are written before StartRoutine returns.
TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
    worker.StartRoutine(worker.Parent());
    EXPECT_EQ(journal, (std::vector<std::string>{"parent begins", "child begins"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent ends"}));
    journal.clear();
    worker.StartRoutine(worker.ParentOfInstant());
    EXPECT_EQ(journal, (std::vector<std::string>{"instant", "after instant"}));
}

TEST_F(RoutineTest, WaitingForAStartedRoutineHandle) {
    RoutineHandle steps = worker.StartRoutine(worker.Steps());
    // The worker and handle are passed as parameters, which the coroutine keeps for itself.
    // Captures would live in the lambda object and could be gone by the time the routine resumes.
    auto waiter = [](Worker& w, RoutineHandle target) -> Routine {
        co_await target;
        w.journal.push_back("steps done");
    };
    worker.StartRoutine(waiter(worker, steps));
    // Steps ends in the second frame, and the waiter resumes within that same frame.
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third", "steps done"}));
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    RoutineHandle handle = worker.StartRoutine(worker.Forever());
    Frames(2);
    worker.StopRoutine(handle);
    EXPECT_FALSE(engine().Routines().IsRunning(handle));
    Frames(3);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(RoutineTest, EndOfFrameAndPhysicsStepWaits) {
    worker.StartRoutine(worker.EndOfFrameThenStep());
    Frames(1);
    // Frame 1 had one physics step (1/30 s over 0.02 s steps), before the end of the frame.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "end of frame 1");
    Frames(1);
    ASSERT_EQ(journal.size(), 2u);
    // Frame 2 brings the total to 0.0667 s and so runs steps 2 and 3. The wait ends at the first
    // of them, with that step already counted.
    EXPECT_EQ(journal[1], "physics step 2");
}

// The load replaces the scene at the end of the first frame, yet the runner stays the same
// component and its routine ticks in all three frames.
TEST_F(RoutineTest, SharedRunnerSurvivesSceneLoads) {
    engine().RegisterScene("Next", [](Scene&) {});
    Component& runner = engine().SharedRoutineRunner();
    EXPECT_EQ(&engine().SharedRoutineRunner(), &runner);
    int ticks = 0;
    auto count = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    };
    runner.StartRoutine(count(ticks));
    engine().LoadScene("Next");
    Frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(&engine().SharedRoutineRunner(), &runner);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineWithALogLine) {
    worker.StartRoutine(worker.Throws());
    worker.StartRoutine(worker.Forever());
    Frames(2);
    EXPECT_TRUE(log().Contains("boom", LogLevel::Error));
    // The throwing routine is gone, and Forever is the one still running.
    EXPECT_EQ(engine().Routines().RunningCount(), 1u);
}

} // namespace
