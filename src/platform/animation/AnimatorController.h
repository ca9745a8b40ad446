#pragma once

#include "animation/AnimatorState.h"
#include "animation/AnimatorTransition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

// A named parameter of a controller with its starting value (bools and triggers use `flag`).
struct AnimatorParameter {
    std::string name;
    int32_t id = 0;  // NameHash(name)
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool flag = false;
    float number = 0.0f;
    int integer = 0;
};

// An animator state machine as data: parameters, states and transitions, built once by content and
// shared (as a shared_ptr to const) by every animator that plays it. The first state added is the
// default state unless SetDefaultState names another. References returned by the Add calls stay
// valid until the next call of the same kind.
class AnimatorController {
public:
    explicit AnimatorController(std::string name);
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& Name() const { return m_Name; }

    void AddBool(std::string name, bool initial = false);
    void AddFloat(std::string name, float initial = 0.0f);
    void AddInt(std::string name, int initial = 0);
    void AddTrigger(std::string name);

    AnimatorState& AddState(std::string name, float lengthSeconds, bool loop = true);
    void SetDefaultState(std::string_view name);
    // An unknown state name is logged and gives a transition that is never taken.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);
    // Attaches a behaviour prototype to a state; an unknown state is logged and the behaviour dropped.
    void AddBehaviour(std::string_view state, std::unique_ptr<StateBehaviour> behaviour);
    template <class T, class... Args>
    void AddBehaviour(std::string_view state, Args&&... args) {
        AddBehaviour(state, std::make_unique<T>(std::forward<Args>(args)...));
    }

    // Index of the parameter or state with this name hash, or -1.
    int FindParameter(int32_t id) const;
    int FindState(int32_t id) const;
    int DefaultState() const { return m_DefaultState; }

    const std::vector<AnimatorParameter>& Parameters() const { return m_Parameters; }
    const std::vector<AnimatorState>& States() const { return m_States; }
    const std::vector<AnimatorTransition>& Transitions() const { return m_Transitions; }

private:
    void AddParameter(AnimatorParameter parameter);
    int StateIndexOrLog(std::string_view name, const char* what) const;

    std::string m_Name;
    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_Transitions;  // any-state and per-state, in the order added
    int m_DefaultState = -1;
};

} // namespace platform
