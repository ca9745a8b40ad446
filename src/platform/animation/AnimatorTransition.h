#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// How a condition compares its parameter.
enum class ConditionMode {
    If,        // a bool that is true, or a trigger that is set
    IfNot,     // a bool that is false
    Greater,   // a float or int above the threshold
    Less,      // a float or int below the threshold
    Equals,    // an int equal to the threshold
    NotEqual,  // an int different from the threshold
};

// One test of a transition, on a parameter identified by its name hash.
struct AnimatorCondition {
    int32_t parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

// A move from one state (or from any state) to another, taken when all its conditions hold and,
// if it has an exit time, once the source state's normalised time has reached it. Triggers named in
// its conditions are consumed when it is taken. The builder calls return the transition so that
// content can chain them.
struct AnimatorTransition {
    static constexpr int k_AnyState = -1;

    int source = k_AnyState;  // index of the source state
    int destination = -1;     // index of the destination state; -1 when it was not found (never taken)
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;    // normalised time of the source state
    float duration = 0.0f;    // seconds over which the poses cross-fade; the state changes at once
    bool canTransitionToSelf = false;  // any-state transitions only: may re-enter the current state

    AnimatorTransition& When(std::string_view parameter);
    AnimatorTransition& WhenNot(std::string_view parameter);
    AnimatorTransition& WhenGreater(std::string_view parameter, float threshold);
    AnimatorTransition& WhenLess(std::string_view parameter, float threshold);
    AnimatorTransition& WhenEquals(std::string_view parameter, int value);
    AnimatorTransition& WhenNotEqual(std::string_view parameter, int value);
    AnimatorTransition& AtExitTime(float normalizedTime);
    AnimatorTransition& Over(float seconds);
    AnimatorTransition& ToSelf(bool allowed = true);
};

} // namespace platform
