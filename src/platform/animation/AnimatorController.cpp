/*
 * Fills a state machine's tables of parameters, states and transitions by appending, turning names
 * into hashes and hashes into indices by linear search. A transition stores state indices resolved
 * at the moment it is added, so both of its states have to be added before it. Failed lookups are
 * logged and the call carries on without throwing. Entries are not reordered or removed here,
 * which is what keeps stored indices valid.
 */
#include "animation/AnimatorController.h"

#include "core/Log.h"
#include "core/NameHash.h"

namespace platform {

AnimatorController::AnimatorController(std::string name) : m_Name(std::move(name)) {}

// Overwrites the placeholder id 0 passed by the typed Add calls. The duplicate test compares
// hashes, so two different names with the same hash clash as well; the parameter already present
// keeps its type and initial value.
void AnimatorController::AddParameter(AnimatorParameter parameter) {
    parameter.id = NameHash(parameter.name);
    if (FindParameter(parameter.id) >= 0) {
        Log::Error("Animator controller {} already has a parameter named {}", m_Name, parameter.name);
        return;
    }
    m_Parameters.push_back(std::move(parameter));
}

void AnimatorController::AddBool(std::string name, bool initial) {
    AddParameter({std::move(name), 0, AnimatorParameterType::Bool, initial, 0.0f, 0});
}

void AnimatorController::AddFloat(std::string name, float initial) {
    AddParameter({std::move(name), 0, AnimatorParameterType::Float, false, initial, 0});
}

void AnimatorController::AddInt(std::string name, int initial) {
    AddParameter({std::move(name), 0, AnimatorParameterType::Int, false, 0.0f, initial});
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter({std::move(name), 0, AnimatorParameterType::Trigger, false, 0.0f, 0});
}

// A duplicate name is logged but the state is still appended, since a reference has to be
// returned. Name lookups stop at the first match, so later AddTransition, AddBehaviour and
// SetDefaultState calls reach the older state, while the returned reference configures the new
// one.
AnimatorState& AnimatorController::AddState(std::string name, float lengthSeconds, bool loop) {
    int32_t id = NameHash(name);
    if (FindState(id) >= 0) Log::Error("Animator controller {} already has a state named {}", m_Name, name);
    AnimatorState state;
    state.name = std::move(name);
    state.id = id;
    state.length = lengthSeconds;
    state.loop = loop;
    m_States.push_back(std::move(state));
    // The default is -1 only until the first state arrives, and that state has index 0.
    if (m_DefaultState < 0) m_DefaultState = 0;
    return m_States.back();
}

int AnimatorController::StateIndexOrLog(std::string_view name, const char* what) const {
    int index = FindState(NameHash(name));
    if (index < 0) Log::Error("Animator controller {} has no state named {} ({})", m_Name, name, what);
    return index;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    int index = StateIndexOrLog(name, "default state");
    if (index >= 0) m_DefaultState = index;
}

// Returns a usable reference even when a lookup failed, so chained builder calls still work; the
// destination of -1 marks the result as dead.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    AnimatorTransition transition;
    transition.source = StateIndexOrLog(from, "transition source");
    transition.destination = StateIndexOrLog(to, "transition destination");
    // A transition from a missing state must not turn into an any-state transition.
    if (transition.source < 0) transition.destination = -1;
    m_Transitions.push_back(std::move(transition));
    return m_Transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    AnimatorTransition transition;
    transition.source = AnimatorTransition::k_AnyState;
    transition.destination = StateIndexOrLog(to, "transition destination");
    m_Transitions.push_back(std::move(transition));
    return m_Transitions.back();
}

void AnimatorController::AddBehaviour(std::string_view state, std::unique_ptr<StateBehaviour> behaviour) {
    int index = StateIndexOrLog(state, "behaviour");
    // The behaviour is owned by this call, so an early return destroys it.
    if (index < 0 || !behaviour) return;
    m_States[static_cast<size_t>(index)].behaviours.push_back(std::move(behaviour));
}

int AnimatorController::FindParameter(int32_t id) const {
    for (size_t i = 0; i < m_Parameters.size(); ++i) {
        if (m_Parameters[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int32_t id) const {
    for (size_t i = 0; i < m_States.size(); ++i) {
        if (m_States[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

} // namespace platform
