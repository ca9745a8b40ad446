/*
 * Checks the built characters twice: first as still data, then as live copies taken through a run.
 * The fixture builds a new set for each test, so nothing one test does to its characters reaches
 * the other. The data test looks for the parameters, states and hit behaviour on each animator
 * controller. The run test sets those same parameters on the animators and watches what they do to
 * a shared track manager.
 */
#include "character/Character.h"
#include "character/CharacterAccessories.h"
#include "content/characters/CharacterContent.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/NameHash.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTest.h"
#include "track/RestartRunning.h"
#include "track/TrackManager.h"

#include <set>

using namespace platform;

namespace {

class CharacterContentTest : public testing_support::EngineTest {
protected:
    // The base class is constructed first, so engine() is ready for use in this initializer.
    CharacterContentTest() : characters(content::BuildCharacters(engine())) {}

    // Gives null when the controller has no state of that name, which FindState reports as a
    // negative index.
    static const AnimatorState* State(const AnimatorController& controller, const std::string& name) {
        int index = controller.FindState(NameHash(name));
        return index < 0 ? nullptr : &controller.States()[static_cast<size_t>(index)];
    }

    std::vector<Ref<Character>> characters;
};

TEST_F(CharacterContentTest, FourCharactersWithAccessoriesSoundsAndTheAnimatorTheRunNeeds) {
    // Stops the test here on a wrong count, because characters 0 and 1 are read by index below.
    ASSERT_EQ(characters.size(), 4u);
    EXPECT_EQ(characters[0]->characterName, "Tiny Cat");
    std::set<std::string> names;
    // The type matters as well as the name: the run test sets Moving, Jumping and Dead with
    // SetBool, but fires Hit with SetTrigger.
    const std::pair<const char*, AnimatorParameterType> parameters[] = {
        {"Moving", AnimatorParameterType::Bool},   {"Jumping", AnimatorParameterType::Bool},
        {"JumpSpeed", AnimatorParameterType::Float}, {"Sliding", AnimatorParameterType::Bool},
        {"Hit", AnimatorParameterType::Trigger},  {"Dead", AnimatorParameterType::Bool},
    };
    for (const Ref<Character>& ref : characters) {
        const Character& character = *ref;
        const std::string& name = character.characterName;
        // A set drops duplicates, so two characters sharing a name would leave fewer than 4
        // entries and fail the count after the loop.
        names.insert(name);
        EXPECT_EQ(character.Owner().Name(), name);
        EXPECT_GE(character.accessories.size(), 2u) << name;
        EXPECT_LE(character.accessories.size(), 3u) << name;
        for (const auto& accessory : character.accessories) {
            ASSERT_TRUE(accessory) << name;
            EXPECT_FALSE(accessory->accessoryName.empty());
            EXPECT_FALSE(accessory->Owner().IsActiveSelf()) << name << " wears nothing until chosen";
        }
        // Loops over pointers to the three members, so each clip is checked for null before its
        // length is read.
        for (const auto* sound : {&character.jumpSound, &character.hitSound, &character.deathSound}) {
            ASSERT_NE(*sound, nullptr) << name;
            EXPECT_GT((*sound)->Length(), 0.1f) << name;
        }

        ASSERT_TRUE(character.animator) << name;
        const AnimatorController& controller = *character.animator->Controller();
        for (const auto& [parameter, type] : parameters) {
            int index = controller.FindParameter(NameHash(parameter));
            ASSERT_GE(index, 0) << name << " " << parameter;
            EXPECT_EQ(controller.Parameters()[static_cast<size_t>(index)].type, type) << name << " " << parameter;
        }
        for (const char* state : {"Start", "runStart", "Running", "Jump", "Slide", "Hit", "Death"}) {
            EXPECT_NE(State(controller, state), nullptr) << name << " " << state;
        }
        // One RestartRunning among the behaviours of the Hit state is enough, whatever others sit
        // beside it.
        bool restarts = false;
        for (const auto& behaviour : State(controller, "Hit")->behaviours) {
            restarts |= dynamic_cast<const RestartRunning*>(behaviour.get()) != nullptr;
        }
        EXPECT_TRUE(restarts) << name;
    }
    EXPECT_EQ(names.size(), 4u);
    EXPECT_GT(characters[1]->cost, 0);
}

TEST_F(CharacterContentTest, AHitStopsTheRunUntilTheReactionEndsThenItRunsAgain) {
    // One track serves all the runners. Each pass starts it again with StartMove, so the state
    // left by the pass before doesn't matter.
    SceneObject& trackObject = engine().CreateObject("TrackManager");
    TrackManager& track = trackObject.AddComponent<TrackManager>();
    trackObject.SetActive(false);  // its own update is not needed here

    for (const Ref<Character>& ref : characters) {
        // Works on a copy that is destroyed at the end of the pass, so a dead runner never carries
        // over to the next character.
        SceneObject& runner = engine().Copy(ref->Owner());
        Animator& animator = *runner.GetComponent<Character>()->animator;
        const std::string name = ref->characterName;
        Frames(1);
        EXPECT_TRUE(animator.IsInState("Start")) << name;

        animator.Play("runStart");
        animator.SetBool("Moving", true);
        track.StartMove(true);
        Frames(20);
        // Either running state will do; the test only needs runStart to have given way within 20
        // frames.
        EXPECT_TRUE(animator.IsInState("Running") || animator.IsInState("Running Wide")) << name;

        animator.SetBool("Jumping", true);
        Frames(2);
        EXPECT_TRUE(animator.IsInState("Jump")) << name;
        animator.SetBool("Jumping", false);
        Frames(2);

        // The track is stopped by hand before the trigger fires, and the test doesn't start it
        // again. If it moves 40 frames later, the end of the reaction must have restarted it; the
        // check after 2 frames shows that this didn't happen too early.
        track.StopMove();
        animator.SetBool("Moving", false);
        animator.SetTrigger("Hit");
        Frames(2);
        EXPECT_TRUE(animator.IsInState("Hit")) << name;
        EXPECT_FALSE(track.isMoving());
        Frames(40);
        EXPECT_TRUE(track.isMoving()) << name;
        EXPECT_FALSE(animator.IsInState("Hit")) << name;

        animator.SetBool("Dead", true);
        Frames(2);
        EXPECT_TRUE(animator.IsInState("Death")) << name;
        engine().Destroy(runner);
    }
}

} // namespace
