/*
 * On state entry, draws a variant number and stores it in the animator.
 */
#include "track/RandomAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

void RandomAnimation::OnStateEnter(platform::Animator& animator) {
    animator.SetInteger(parameter, animator.GetEngine().Random().Range(0, count));
}
