/*
 * Checks the shared object that runs coroutines on behalf of code whose own scene may go away. It
 * is made on first use, lives in the kept scene, and takes its running routines with it when it is
 * disabled.
 */
#include "flow/CoroutineHandler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

using CoroutineHandlerTest = testing_support::EngineTest;

// The routine holds only a reference to the journal, which must outlive it; the fixture's journal
// does.
Routine Note(std::vector<std::string>& journal) {
    journal.push_back("started");
    co_await Seconds{1.0f};
    journal.push_back("after a second");
}

// Looks at the root objects of each live scene, adding one per matching name, so a duplicate
// runner would show as 2.
size_t RunnerObjects(const Engine& engine) {
    size_t count = 0;
    for (Scene* scene : engine.LiveScenes()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) count += scene->Root(i).Name() == "CoroutineHandler";
    }
    return count;
}

TEST_F(CoroutineHandlerTest, OneRunnerKeptAcrossLoadsRunsRoutinesPastTheSceneThatStartedThem) {
    CoroutineHandler* runner = CoroutineHandler::instance();
    EXPECT_EQ(CoroutineHandler::instance(), runner);
    EXPECT_EQ(RunnerObjects(engine()), 1u);
    EXPECT_EQ(&runner->Owner().GetScene(), &engine().KeptScene());

    engine().RegisterScene("Next", [](Scene& scene) { scene.CreateObject("Menu"); });
    EXPECT_TRUE(CoroutineHandler::StartStaticCoroutine(Note(journal)));
    engine().LoadScene("Next");
    // The 40 frames cover both the scene change and the one-second wait.
    Frames(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "after a second"}));
    EXPECT_EQ(CoroutineHandler::instance(), runner);
}

TEST_F(CoroutineHandlerTest, DisablingTheRunnerDestroysItsObjectAndTheNextUseMakesANewOne) {
    CoroutineHandler::StartStaticCoroutine(Note(journal));
    CoroutineHandler::instance()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(RunnerObjects(engine()), 0u);
    Frames(40);
    // The second entry never comes: the routine ended with its runner and is not handed to the
    // next one. Counting objects below is surer than comparing pointers, since a new runner could
    // land at the old address.
    EXPECT_EQ(journal, std::vector<std::string>{"started"});
    CoroutineHandler* next = CoroutineHandler::instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(RunnerObjects(engine()), 1u);
}

} // namespace
