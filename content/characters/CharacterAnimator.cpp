#include "content/characters/CharacterAnimator.h"

#include "platform/animation/AnimatorController.h"
#include "track/RandomAnimation.h"
#include "track/RestartRunning.h"

namespace content {

namespace {

using platform::Pose;

constexpr const char* k_IdleVariant = "IdleVariant";
constexpr const char* k_RunVariant = "RunVariant";
constexpr const char* k_RunStates[] = {"Running", "Running Wide"};

// The jump and slide clips play at "JumpSpeed", which the controller sets from the track speed so that
// one clip lasts one jump (or slide) when the clip is this long.
constexpr float k_JumpClip = 0.6f;
constexpr float k_SlideClip = 0.9f;

} // namespace

std::shared_ptr<const platform::AnimatorController> BuildCharacterController(const std::string& name,
                                                                             const CharacterMotion& motion) {
    auto controller = std::make_shared<platform::AnimatorController>(name);
    controller->AddBool("Moving");
    controller->AddBool("Jumping");
    controller->AddFloat("JumpSpeed", 1.0f);
    controller->AddBool("Sliding");
    controller->AddTrigger("Hit");
    controller->AddBool("Dead");
    controller->AddInt(k_IdleVariant);
    controller->AddInt(k_RunVariant);

    // Waiting for the run: each pass through "Start" picks the next idle flourish.
    controller->AddState("Start", motion.idleLength, false).WithPose(Pose::Idle);
    controller->AddState("Idle Bob", motion.idleLength * 0.5f, false).WithPose(Pose::Bob, 0.8f);
    controller->AddState("Idle Stretch", motion.idleLength * 0.5f, false).WithPose(Pose::Squash, 0.7f);
    controller->AddBehaviour<RandomAnimation>("Start", k_IdleVariant, 2);
    controller->AddTransition("Start", "Idle Bob").WhenEquals(k_IdleVariant, 0).AtExitTime(1.0f);
    controller->AddTransition("Start", "Idle Stretch").WhenEquals(k_IdleVariant, 1).AtExitTime(1.0f);
    controller->AddTransition("Idle Bob", "Start").AtExitTime(1.0f);
    controller->AddTransition("Idle Stretch", "Start").AtExitTime(1.0f);

    // Setting off, then one of two running styles for the rest of the stretch.
    controller->AddState("runStart", 0.35f, false).WithPose(Pose::Lean);
    controller->AddBehaviour<RandomAnimation>("runStart", k_RunVariant, 2);
    controller->AddState(k_RunStates[0], motion.runLength).WithPose(Pose::Run, motion.runAmplitude);
    controller->AddState(k_RunStates[1], motion.runLength * 0.9f).WithPose(Pose::Run, motion.runAmplitude * 1.3f);
    controller->AddState("Jump", k_JumpClip, false).WithPose(Pose::Jump).WithSpeedParameter("JumpSpeed");
    controller->AddState("Slide", k_SlideClip, false).WithPose(Pose::Slide).WithSpeedParameter("JumpSpeed");
    // An obstacle hit stops the track; the end of this reaction starts it again unless it was the last life.
    controller->AddState("Hit", motion.hitLength, false).WithPose(Pose::Shake);
    controller->AddBehaviour<RestartRunning>("Hit");
    controller->AddAnyStateTransition("Hit").When("Hit").WhenNot("Dead");
    controller->AddState("Death", 1.2f, false).WithPose(Pose::Fall);
    controller->AddAnyStateTransition("Death").When("Dead").Over(0.1f);
    for (int variant = 0; variant < 2; ++variant) {
        const char* run = k_RunStates[variant];
        controller->AddTransition("runStart", run).WhenEquals(k_RunVariant, variant).AtExitTime(1.0f).Over(0.1f);
        controller->AddTransition(run, "Jump").When("Jumping").Over(0.05f);
        controller->AddTransition(run, "Slide").When("Sliding").Over(0.05f);
        controller->AddTransition("Jump", run).WhenNot("Jumping").WhenEquals(k_RunVariant, variant).Over(0.1f);
        controller->AddTransition("Slide", run).WhenNot("Sliding").WhenEquals(k_RunVariant, variant).Over(0.1f);
        controller->AddTransition("Hit", run).WhenNot("Dead").WhenEquals(k_RunVariant, variant).AtExitTime(1.0f);
    }
    // A jump cancels a slide.
    controller->AddTransition("Slide", "Jump").When("Jumping");

    controller->SetDefaultState("Start");
    return controller;
}

} // namespace content
