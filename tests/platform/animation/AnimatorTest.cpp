/*
 * Tests the animator's state machine: playing states, timed and conditional transitions, speed,
 * copies and poses. Recorder behaviours write each entry and exit into a journal, so the tests can
 * check the order of changes as well as the final state. Play takes effect at once, whereas
 * transitions are checked as frames advance the clock, a thirtieth of a second at a time.
 */
#include "animation/Animator.h"
#include "core/Engine.h"
#include "core/NameHash.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "support/EngineTest.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include <functional>

using namespace platform;

namespace {

// An angle in degrees brought into (-180, 180].
float Signed(float degrees) {
    // The remainder keeps the sign of its input and lies strictly between -360 and 360, so one
    // turn added or taken away is enough: 270 becomes -90, and -180 becomes 180.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    if (wrapped <= -180.0f) wrapped += 360.0f;
    return wrapped;
}

// Writes "enter <state>" and "exit <state>" into a journal; counts its own calls per instance.
class Recorder final : public StateBehaviour {
    PLATFORM_STATE_BEHAVIOUR(Recorder)
public:
    explicit Recorder(std::vector<std::string>* journal) : m_Journal(journal) {}
    void OnStateEnter(Animator& animator) override {
        ++calls;
        m_Journal->push_back("enter " + animator.CurrentStateName());
        // The hook runs after the entry is written, so a state change it asks for appears in the
        // journal after this state's own entry.
        if (onEnter) onEnter(animator);
    }
    void OnStateExit(Animator& animator) override {
        ++calls;
        m_Journal->push_back("exit " + animator.CurrentStateName());
    }
    int calls = 0;
    std::function<void(Animator&)> onEnter;

private:
    // Borrowed, not owned: the journal must outlive the recorder. Recorders on different states
    // and on copied animators write into the same one.
    std::vector<std::string>* m_Journal;
};

// A character-like machine: idle by default; runStart plays once into a looping run; a hit
// reaction from any state on a trigger, back to the run when it ends; death from any state.
std::shared_ptr<AnimatorController> MakeController(std::vector<std::string>* journal) {
    auto controller = std::make_shared<AnimatorController>("Character");
    controller->AddBool("Moving");
    controller->AddBool("Dead");
    controller->AddFloat("RunSpeed", 1.0f);
    controller->AddInt("Variant");
    controller->AddTrigger("Hit");
    controller->AddState("Idle", 1.0f);
    controller->AddState("runStart", 0.5f, false);
    // The clip's rate is multiplied by RunSpeed, which starts at 1, so the run plays at its normal
    // pace until a test changes it.
    controller->AddState("Run", 0.6f).WithSpeedParameter("RunSpeed").WithPose(Pose::Run);
    controller->AddState("Hit", 0.5f, false).WithPose(Pose::Shake);
    controller->AddState("Death", 1.0f, false).WithPose(Pose::Fall);
    // Exit time is a fraction of the clip, so 1.0 means the full 0.5 s has played. No condition is
    // attached, so time alone ends the state.
    controller->AddTransition("runStart", "Run").AtExitTime(1.0f);
    controller->AddAnyStateTransition("Hit").When("Hit");
    controller->AddTransition("Hit", "Run").AtExitTime(1.0f);
    controller->AddAnyStateTransition("Death").When("Dead");
    // Each state gets a recorder of its own, and they all share the one journal.
    for (const char* state : {"Idle", "runStart", "Run", "Hit", "Death"}) controller->AddBehaviour<Recorder>(state, journal);
    return controller;
}

class AnimatorTest : public testing_support::EngineTest {
protected:
    // Each call builds a new controller, so animators made here share nothing but the journal.
    Animator& MakeAnimator(const std::string& name = "Character") {
        SceneObject& object = engine().CreateObject(name);
        return object.AddComponent<Animator>(MakeController(&journal));
    }
};

TEST_F(AnimatorTest, PlayByNameOrHashEntersTheStateAndReportsItsClipLength) {
    Animator& animator = MakeAnimator();
    EXPECT_TRUE(animator.IsInState("Idle"));  // the default state, entered on wake
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 1.0f);

    animator.Play("runStart");
    EXPECT_TRUE(animator.IsInState(NameHash("runStart")));
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 0.5f);

    animator.Play(NameHash("Death"));
    EXPECT_EQ(animator.CurrentStateName(), "Death");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);

    // An unknown name is not fatal: the animator stays in its current state and logs a warning
    // that names the missing one.
    animator.Play("NoSuchState");
    EXPECT_EQ(animator.CurrentStateName(), "Death");
    EXPECT_TRUE(log().Contains("NoSuchState", LogLevel::Warning));

    nlohmann::ordered_json described;
    animator.Describe(described);
    EXPECT_EQ(described["state"], "Death");
    EXPECT_EQ(described["parameters"]["RunSpeed"], 1.0);
}

TEST_F(AnimatorTest, ExitTimeLeavesANonLoopingStateWhenItsClipEnds) {
    Animator& animator = MakeAnimator();
    animator.Play("runStart");
    Frames(14);  // 0.467 s of a 0.5 s clip
    EXPECT_TRUE(animator.IsInState("runStart"));
    // Sixteen frames make 0.533 s, just past the end of the clip, so the change to Run is
    // bracketed within two frames.
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Run"));
}

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndIsConsumed) {
    Animator& animator = MakeAnimator();
    animator.Play("Run");
    animator.SetTrigger("Hit");
    // A trigger that is set but not yet used reads as true through GetBool, which is how the test
    // sees it being consumed one frame later.
    EXPECT_TRUE(animator.GetBool("Hit"));
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Hit"));
    EXPECT_FALSE(animator.GetBool("Hit"));

    // The reaction plays through once and returns to the run: the consumed trigger does not re-fire.
    Frames(17);
    // Seventeen more frames are 0.567 s, enough to finish the 0.5 s reaction. A trigger left set
    // would have sent Run straight back to Hit.
    EXPECT_TRUE(animator.IsInState("Run"));
    Frames(10);
    EXPECT_TRUE(animator.IsInState("Run"));

    // A reset trigger fires nothing.
    animator.SetTrigger("Hit");
    animator.ResetTrigger(NameHash("Hit"));
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Run"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotReenterItsTarget) {
    // Death is left out because it is the target. Hit is included to show that a state reached by
    // one any-state transition can still be left by another.
    for (const char* start : {"Idle", "runStart", "Run", "Hit"}) {
        journal.clear();
        Animator& animator = MakeAnimator(start);
        animator.Play(start);
        animator.SetBool("Dead", true);
        // Dead stays true for all five frames, unlike a trigger, so a transition that could
        // re-enter its own target would write "enter Death" more than once.
        Frames(5);
        EXPECT_TRUE(animator.IsInState("Death")) << "from " << start;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "enter Death"), 1) << "from " << start;
        // The animator is removed before the next round so that it can't write into the journal
        // that round clears and counts.
        engine().Destroy(animator.Owner());
        Frames(1);
    }
}

TEST_F(AnimatorTest, BehavioursAreToldOncePerVisitIncludingReplaysOfTheSameState) {
    Animator& animator = MakeAnimator();
    animator.Play("Run");
    animator.Play("Run");
    animator.SetTrigger("Hit");
    Frames(1);
    // The second Play of Run leaves the state and enters it again, which gives the extra "exit
    // Run", "enter Run" pair. "enter Idle" comes first because the default state is entered on
    // wake.
    std::vector<std::string> expected = {"enter Idle", "exit Idle", "enter Run", "exit Run", "enter Run",
                                         "exit Run",   "enter Hit"};
    EXPECT_EQ(journal, expected);
}

TEST_F(AnimatorTest, PlayFromABehaviourWaitsUntilTheCurrentChangeIsComplete) {
    auto controller = std::make_shared<AnimatorController>("Chain");
    for (const char* state : {"A", "B", "C"}) {
        controller->AddState(state, 1.0f);
        auto recorder = std::make_unique<Recorder>(&journal);
        // Entering B moves straight on to C.
        if (std::string(state) == "B") recorder->onEnter = [](Animator& animator) { animator.Play("C"); };
        controller->AddBehaviour(state, std::move(recorder));
    }
    Animator& animator = engine().CreateObject("Chain").AddComponent<Animator>(controller);
    // B's recorder asks for C while B is still being entered. No frame is run afterwards, so the
    // waiting change must be carried out before this outer call returns.
    animator.Play("B");
    std::vector<std::string> expected = {"enter A", "exit A", "enter B", "exit B", "enter C"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(animator.IsInState("C"));
}

TEST_F(AnimatorTest, ConditionsCompareParametersByKind) {
    // Each case adds conditions to one transition from A to B, sets parameters and says whether B
    // should be reached within one frame.
    struct Case {
        const char* name;
        std::function<void(AnimatorTransition&)> condition;
        std::function<void(Animator&)> set;
        bool taken;
    };
    // Parameters a case doesn't set keep their defaults of false and zero. That is why "bool
    // false" is taken with nothing set, and why "all must hold" fails: Flag is true, but Count is
    // 0 and not 3.
    const std::vector<Case> cases = {
        {"bool true", [](auto& t) { t.When("Flag"); }, [](Animator& a) { a.SetBool("Flag", true); }, true},
        {"bool still false", [](auto& t) { t.When("Flag"); }, [](Animator&) {}, false},
        {"bool false", [](auto& t) { t.WhenNot("Flag"); }, [](Animator&) {}, true},
        {"float above", [](auto& t) { t.WhenGreater("Speed", 0.5f); }, [](Animator& a) { a.SetFloat("Speed", 0.6f); }, true},
        {"float at threshold is not above", [](auto& t) { t.WhenGreater("Speed", 0.5f); },
         [](Animator& a) { a.SetFloat("Speed", 0.5f); }, false},
        {"float below", [](auto& t) { t.WhenLess("Speed", 0.5f); }, [](Animator& a) { a.SetFloat("Speed", 0.4f); }, true},
        {"int equal", [](auto& t) { t.WhenEquals("Count", 2); }, [](Animator& a) { a.SetInteger("Count", 2); }, true},
        {"int not equal", [](auto& t) { t.WhenNotEqual("Count", 2); }, [](Animator& a) { a.SetInteger("Count", 2); }, false},
        {"int above", [](auto& t) { t.WhenGreater("Count", 1.0f); }, [](Animator& a) { a.SetInteger("Count", 2); }, true},
        {"all must hold", [](auto& t) { t.When("Flag").WhenEquals("Count", 3); },
         [](Animator& a) { a.SetBool("Flag", true); }, false},
        {"a missing parameter never holds", [](auto& t) { t.When("Missing"); }, [](Animator&) {}, false},
        {"a bool test on a float never holds", [](auto& t) { t.When("Speed"); },
         [](Animator& a) { a.SetFloat("Speed", 1.0f); }, false},
    };
    for (const Case& c : cases) {
        // A new controller for each case keeps one case's conditions from gathering on the next
        // one's transition.
        auto controller = std::make_shared<AnimatorController>("Conditions");
        controller->AddBool("Flag");
        controller->AddFloat("Speed");
        controller->AddInt("Count");
        controller->AddState("A", 1.0f);
        controller->AddState("B", 1.0f);
        c.condition(controller->AddTransition("A", "B"));
        Animator& animator = engine().CreateObject(c.name).AddComponent<Animator>(controller);
        c.set(animator);
        Frames(1);
        EXPECT_EQ(animator.IsInState("B"), c.taken) << c.name;
    }
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScaleTheClock) {
    Animator& animator = MakeAnimator();
    animator.Play("Run");
    animator.SetFloat("RunSpeed", 2.0f);
    Frames(3);  // 0.1 s at twice the speed of a 0.6 s clip
    // Three frames at double speed advance the clip by 0.2 s, a third of its 0.6 s length.
    EXPECT_NEAR(animator.NormalizedTime(), 0.2f / 0.6f, 1e-4f);
    // This speed belongs to the animator and applies on top of the state's own parameter. At zero
    // the clock stands still although RunSpeed is still 2.
    animator.speed = 0.0f;
    Frames(3);
    EXPECT_NEAR(animator.NormalizedTime(), 0.2f / 0.6f, 1e-4f);
}

TEST_F(AnimatorTest, ACopyHasItsOwnParametersStateAndBehaviours) {
    // The animator is set up once on a template and copied twice, so whatever the copies share
    // must come from the copying.
    SceneObject& original = engine().TemplateLibrary().CreateObject("Template");
    original.AddComponent<Animator>(MakeController(&journal));
    SceneObject& first = engine().Copy(original);
    SceneObject& second = engine().Copy(original);
    Animator& a = *first.GetComponent<Animator>();
    Animator& b = *second.GetComponent<Animator>();

    a.SetInteger("Variant", 2);
    a.SetBool("Moving", true);
    a.Play("Run");
    EXPECT_EQ(b.GetInteger("Variant"), 0);
    EXPECT_FALSE(b.GetBool("Moving"));
    EXPECT_TRUE(b.IsInState("Idle"));
    // Only the controller, which describes the machine, is shared. Parameter values, the current
    // state and the behaviours belong to each animator.
    EXPECT_EQ(a.Controller(), b.Controller());

    Recorder* recorderA = a.GetBehaviour<Recorder>();
    Recorder* recorderB = b.GetBehaviour<Recorder>();
    ASSERT_NE(recorderA, nullptr);
    ASSERT_NE(recorderB, nullptr);
    EXPECT_NE(recorderA, recorderB);
    EXPECT_EQ(recorderA->calls, 2);  // entered Idle on wake, left it for Run
    // The second copy has only entered Idle. A shared recorder would have counted the first copy's
    // calls as well.
    EXPECT_EQ(recorderB->calls, 1);
}

TEST_F(AnimatorTest, PosesMoveThePoseChildAndLeaveTheObjectAlone) {
    SceneObject& character = engine().CreateObject("Character");
    SceneObject& pose = engine().CreateObject("Pose", character);
    pose.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    character.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    Animator& animator = character.AddComponent<Animator>(MakeController(&journal));
    // The animator finds the child called Pose by itself, as nothing here assigns the target. The
    // child is created before the component is added.
    EXPECT_EQ(animator.poseTarget.Get(), &pose.GetTransform());

    animator.Play("Death");
    Frames(40);  // the fall has played through
    // Euler angles may be read back as 270 rather than -90, so the angle is wrapped before it is
    // compared.
    EXPECT_NEAR(Signed(pose.GetTransform().LocalEulerAngles().x), -90.0f, 0.5f);
    EXPECT_EQ(character.GetTransform().LocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));

    animator.Play("Idle");
    animator.speed = 0.0f;  // Idle at time 0 is the rest placement
    Frames(1);
    // The pose child's own height of 0.5 is its rest placement. Getting it back shows that the
    // fall was applied relative to that placement and left no trace in it.
    EXPECT_NEAR(pose.GetTransform().LocalPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(Signed(pose.GetTransform().LocalEulerAngles().x), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedAndChangeNothing) {
    Animator& animator = MakeAnimator();
    animator.SetFloat("Moving", 3.0f);  // a bool, not a float
    animator.SetTrigger("Nope");
    EXPECT_FALSE(animator.GetBool("Moving"));
    // One warning comes from the parameter of the wrong kind and one from the missing name, and
    // neither call throws or adds a parameter.
    EXPECT_EQ(log().Count(LogLevel::Warning), 2u);
}

} // namespace
