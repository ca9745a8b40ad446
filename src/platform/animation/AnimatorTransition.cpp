/*
 * Fills in a transition through chained calls. The When family goes through Add, which appends a
 * condition, so repeated calls accumulate tests, whereas exit time, duration and the self flag are
 * overwritten. Parameter names are hashed without being checked against a controller.
 */
#include "animation/AnimatorTransition.h"

#include "core/NameHash.h"

#include <algorithm>

namespace platform {

namespace {

AnimatorTransition& Add(AnimatorTransition& transition, std::string_view parameter, ConditionMode mode, float threshold) {
    transition.conditions.push_back({NameHash(parameter), mode, threshold});
    return transition;
}

} // namespace

AnimatorTransition& AnimatorTransition::When(std::string_view parameter) {
    return Add(*this, parameter, ConditionMode::If, 0.0f);
}

AnimatorTransition& AnimatorTransition::WhenNot(std::string_view parameter) {
    return Add(*this, parameter, ConditionMode::IfNot, 0.0f);
}

AnimatorTransition& AnimatorTransition::WhenGreater(std::string_view parameter, float threshold) {
    return Add(*this, parameter, ConditionMode::Greater, threshold);
}

AnimatorTransition& AnimatorTransition::WhenLess(std::string_view parameter, float threshold) {
    return Add(*this, parameter, ConditionMode::Less, threshold);
}

AnimatorTransition& AnimatorTransition::WhenEquals(std::string_view parameter, int value) {
    // The threshold is stored as a float, which holds whole numbers exactly up to 16777216;
    // 16777217 would become 16777216.
    return Add(*this, parameter, ConditionMode::Equals, static_cast<float>(value));
}

AnimatorTransition& AnimatorTransition::WhenNotEqual(std::string_view parameter, int value) {
    return Add(*this, parameter, ConditionMode::NotEqual, static_cast<float>(value));
}

AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
    hasExitTime = true;
    // Negative times are raised to 0, so AtExitTime(-0.5f) stores 0.
    exitTime = std::max(normalizedTime, 0.0f);
    return *this;
}

AnimatorTransition& AnimatorTransition::Over(float seconds) {
    // A negative duration becomes 0, which means no cross-fade.
    duration = std::max(seconds, 0.0f);
    return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

} // namespace platform
