#include "track/RandomAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

void RandomAnimation::OnStateEnter(platform::Animator& animator) {
    animator.SetInteger(parameter, animator.GetEngine().GetRandom().Range(0, count));
}
