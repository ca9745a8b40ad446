/*
 * Runs a state machine described by a shared, read-only controller and turns the current state
 * into an offset on a Transform. Each frame moves the clocks on, takes at most one transition
 * chosen from the parameters, and applies the pose. Parameter values and state behaviours belong
 * to the single animator: the values start from the controller's defaults, the behaviours are
 * clones of its prototypes. State changes go through ChangeState, which also handles behaviours
 * that ask for another state during a change. A state index of -1 means that none has been
 * entered.
 */
#include "animation/Animator.h"

#include "core/Log.h"
#include "core/NameHash.h"
#include "core/SceneObject.h"
#include "settings/Json.h"

#include <algorithm>

namespace platform {

namespace {

const char* TypeWord(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// CurrentStateName returns a reference, so the answer for no state must outlive the call.
const std::string k_NoState;

// Shortest clip length the clock divides by, so that a zero-length state cannot divide by zero.
constexpr float k_MinLength = 1e-4f;

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// A copy goes on from the original's state, clock, blend and applied offset, but clones the
// behaviours so that the two don't share them. The waking flag and the marks of a change in
// progress aren't taken over.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      poseTarget(other.poseTarget),
      m_Controller(other.m_Controller),
      m_Values(other.m_Values),
      m_State(other.m_State),
      m_NormalizedTime(other.m_NormalizedTime),
      m_BlendFrom(other.m_BlendFrom),
      m_BlendFromTime(other.m_BlendFromTime),
      m_BlendElapsed(other.m_BlendElapsed),
      m_BlendDuration(other.m_BlendDuration),
      m_Applied(other.m_Applied),
      m_AppliedTo(other.m_AppliedTo) {
    // The outer index is the state's index in the controller, the same one ChangeState uses to
    // find the behaviours.
    m_Behaviours.resize(other.m_Behaviours.size());
    for (size_t s = 0; s < other.m_Behaviours.size(); ++s) {
        for (const auto& behaviour : other.m_Behaviours[s]) m_Behaviours[s].push_back(behaviour->Clone());
    }
}

Animator::~Animator() = default;

// Callers that set a parameter often can keep this id and use the overloads that take one, which
// saves hashing the name each time.
int32_t Animator::NameId(std::string_view name) { return NameHash(name); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // ChangeState may be looping over m_Behaviours right now, and ResetRuntime would clear them
    // under it.
    if (m_Changing) {
        Log::Write(LogLevel::Error, "An animator's controller can't be replaced while its state changes",
                   &Owner());
        return;
    }
    m_Controller = std::move(controller);
    ResetRuntime();
    // Before OnWake has set m_Awake, entering the default state is left to OnWake.
    if (m_Awake && m_Controller && m_Controller->DefaultState() >= 0) ChangeState(m_Controller->DefaultState(), 0.0f);
}

// Leaves m_Applied alone on purpose of ApplyPose: the target still carries that offset, and the
// next Apply needs to be told of it.
void Animator::ResetRuntime() {
    m_Values.clear();
    m_Behaviours.clear();
    m_State = -1;
    m_NormalizedTime = 0.0f;
    m_BlendFrom = -1;
    m_PendingState = -1;
    if (!m_Controller) return;
    EnsureValues();
    const auto& states = m_Controller->States();
    m_Behaviours.resize(states.size());
    for (size_t s = 0; s < states.size(); ++s) {
        for (const auto& prototype : states[s].behaviours) m_Behaviours[s].push_back(prototype->Clone());
    }
}

void Animator::EnsureValues() const {
    // A different count means the values don't fit the controller's list yet; all of them then
    // start from its defaults. Readers call this too, which is why it is const.
    if (!m_Controller || m_Values.size() == m_Controller->Parameters().size()) return;
    m_Values.clear();
    for (const AnimatorParameter& parameter : m_Controller->Parameters()) {
        m_Values.push_back({parameter.flag, parameter.number, parameter.integer});
    }
}

// ---- Parameters ----

Animator::Value* Animator::Writable(int32_t id, std::string_view name, AnimatorParameterType type) {
    // The type must match exactly. Otherwise a warning is logged and null returned, which makes
    // the setters do nothing. The name serves the message only; the overloads that take an id pass
    // it empty.
    int index = m_Controller ? m_Controller->FindParameter(id) : -1;
    if (index >= 0 && m_Controller->Parameters()[static_cast<size_t>(index)].type == type) {
        EnsureValues();
        return &m_Values[static_cast<size_t>(index)];
    }
    std::string label = name.empty() ? fmt::format("with id {}", id) : fmt::format("\"{}\"", name);
    Log::Write(LogLevel::Warning,
               fmt::format("Animator {} has no {} parameter {}", m_Controller ? m_Controller->Name() : "(no controller)",
                           TypeWord(type), label),
               &Owner());
    return nullptr;
}

// The quiet counterpart of Writable: a missing parameter or one of another type gives null without
// a warning, and the getters turn that into false or 0. A trigger can be read as a Bool, since
// both live in the flag.
const Animator::Value* Animator::Readable(int32_t id, AnimatorParameterType type) const {
    int index = m_Controller ? m_Controller->FindParameter(id) : -1;
    if (index < 0) return nullptr;
    AnimatorParameterType actual = m_Controller->Parameters()[static_cast<size_t>(index)].type;
    bool flagLike = type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
    if (actual != type && !flagLike) return nullptr;
    EnsureValues();
    return &m_Values[static_cast<size_t>(index)];
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Writable(NameId(name), name, AnimatorParameterType::Bool)) v->flag = value;
}
void Animator::SetBool(int32_t id, bool value) {
    if (Value* v = Writable(id, {}, AnimatorParameterType::Bool)) v->flag = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Writable(NameId(name), name, AnimatorParameterType::Float)) v->number = value;
}
void Animator::SetFloat(int32_t id, float value) {
    if (Value* v = Writable(id, {}, AnimatorParameterType::Float)) v->number = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Writable(NameId(name), name, AnimatorParameterType::Int)) v->integer = value;
}
void Animator::SetInteger(int32_t id, int value) {
    if (Value* v = Writable(id, {}, AnimatorParameterType::Int)) v->integer = value;
}
// The trigger stays set across frames until a transition that tests it is taken, ResetTrigger
// clears it or the values are reset.
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Writable(NameId(name), name, AnimatorParameterType::Trigger)) v->flag = true;
}
void Animator::SetTrigger(int32_t id) {
    if (Value* v = Writable(id, {}, AnimatorParameterType::Trigger)) v->flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Writable(NameId(name), name, AnimatorParameterType::Trigger)) v->flag = false;
}
void Animator::ResetTrigger(int32_t id) {
    if (Value* v = Writable(id, {}, AnimatorParameterType::Trigger)) v->flag = false;
}

bool Animator::GetBool(int32_t id) const {
    const Value* v = Readable(id, AnimatorParameterType::Bool);
    return v && v->flag;
}

float Animator::GetFloat(int32_t id) const {
    const Value* v = Readable(id, AnimatorParameterType::Float);
    return v ? v->number : 0.0f;
}

int Animator::GetInteger(int32_t id) const {
    const Value* v = Readable(id, AnimatorParameterType::Int);
    return v ? v->integer : 0;
}

bool Animator::HasParameter(int32_t id) const { return m_Controller && m_Controller->FindParameter(id) >= 0; }

// ---- States ----

void Animator::Play(std::string_view state) {
    int index = m_Controller ? m_Controller->FindState(NameId(state)) : -1;
    if (index < 0) {
        Log::Write(LogLevel::Warning, fmt::format("Animator has no state named \"{}\"", state), &Owner());
        return;
    }
    // There is no check for the current state: playing it again exits it, enters it and restarts
    // its clock at 0. Called from a behaviour during a change, the request is queued.
    ChangeState(index, 0.0f);
}

void Animator::Play(int32_t stateId) {
    int index = m_Controller ? m_Controller->FindState(stateId) : -1;
    if (index < 0) {
        Log::Write(LogLevel::Warning, fmt::format("Animator has no state with id {}", stateId), &Owner());
        return;
    }
    ChangeState(index, 0.0f);
}

// CurrentStateHash gives 0 when there is no state, so without the first test a query for id 0
// would match then.
bool Animator::IsInState(int32_t stateId) const { return m_State >= 0 && CurrentStateHash() == stateId; }

int32_t Animator::CurrentStateHash() const {
    // ResetRuntime sets m_State to -1 whenever the controller is replaced, so an index of 0 or
    // more always belongs to the present controller.
    return m_State >= 0 ? m_Controller->States()[static_cast<size_t>(m_State)].id : 0;
}

const std::string& Animator::CurrentStateName() const {
    return m_State >= 0 ? m_Controller->States()[static_cast<size_t>(m_State)].name : k_NoState;
}

float Animator::CurrentClipLength() const {
    return m_State >= 0 ? m_Controller->States()[static_cast<size_t>(m_State)].length : 0.0f;
}

// The exit calls run while m_State still names the state being left, the enter calls once it names
// the new one with its clock at 0, so a behaviour that asks for the current state gets its own in
// both.
void Animator::ChangeState(int index, float blendSeconds) {
    if (m_Changing) {
        // A behaviour asked for another state: finish this change first so that every visit is
        // entered and exited exactly once.
        m_PendingState = index;
        // A later request in the same change overwrites an earlier one, and the queued change is
        // made without a blend.
        return;
    }
    m_Changing = true;
    if (m_State >= 0) {
        auto& leaving = m_Behaviours[static_cast<size_t>(m_State)];
        for (size_t i = 0; i < leaving.size(); ++i) leaving[i]->OnStateExit(*this);
    }
    // The first state has nothing to blend from, so its duration is ignored. A change in the
    // middle of a blend starts from the state being left; the older source is dropped.
    if (blendSeconds > 0.0f && m_State >= 0) {
        m_BlendFrom = m_State;
        m_BlendFromTime = m_NormalizedTime;
        m_BlendElapsed = 0.0f;
        m_BlendDuration = blendSeconds;
    } else {
        m_BlendFrom = -1;
    }
    m_State = index;
    m_NormalizedTime = 0.0f;
    auto& entering = m_Behaviours[static_cast<size_t>(index)];
    for (size_t i = 0; i < entering.size(); ++i) entering[i]->OnStateEnter(*this);
    // Must come before the queued change, or the nested call would only queue itself again.
    m_Changing = false;
    if (m_PendingState >= 0) {
        int next = m_PendingState;
        // Cleared before the call because the next state's behaviours may queue a request of their
        // own.
        m_PendingState = -1;
        ChangeState(next, 0.0f);
    }
}

// Multiplies the animator's speed, the state's and, if the state names one, a float parameter: 2 *
// 0.5 * 1.5 gives 1.5. An id of 0 means no parameter, and one that can't be read leaves the rate
// as it is. A negative product becomes 0, so clocks stop rather than run backwards.
float Animator::StateSpeed(int index) const {
    const AnimatorState& state = m_Controller->States()[static_cast<size_t>(index)];
    float rate = speed * state.speed;
    if (state.speedParameterId != 0) {
        if (const Value* v = Readable(state.speedParameterId, AnimatorParameterType::Float)) rate *= v->number;
    }
    return std::max(rate, 0.0f);
}

// All conditions must hold, and an empty list does, so a transition may depend on its exit time
// alone. Needs m_Values to match the controller's list; OnFrame sees to that with EnsureValues
// beforehand.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        int index = m_Controller->FindParameter(condition.parameter);
        // A condition on an unknown parameter blocks its transition.
        if (index < 0) return false;
        const AnimatorParameter& parameter = m_Controller->Parameters()[static_cast<size_t>(index)];
        const Value& value = m_Values[static_cast<size_t>(index)];
        bool isFlag = parameter.type == AnimatorParameterType::Bool || parameter.type == AnimatorParameterType::Trigger;
        float number = parameter.type == AnimatorParameterType::Int ? static_cast<float>(value.integer) : value.number;
        bool holds = false;
        switch (condition.mode) {
        case ConditionMode::If: holds = isFlag && value.flag; break;
        // A trigger that isn't set doesn't satisfy this mode; only a Bool can.
        case ConditionMode::IfNot: holds = parameter.type == AnimatorParameterType::Bool && !value.flag; break;
        case ConditionMode::Greater: holds = !isFlag && number > condition.threshold; break;
        case ConditionMode::Less: holds = !isFlag && number < condition.threshold; break;
        case ConditionMode::Equals:
            // The cast drops the fraction: a threshold of 2.9 is compared as 2.
            holds = parameter.type == AnimatorParameterType::Int && value.integer == static_cast<int>(condition.threshold);
            break;
        case ConditionMode::NotEqual:
            holds = parameter.type == AnimatorParameterType::Int && value.integer != static_cast<int>(condition.threshold);
            break;
        }
        if (!holds) return false;
    }
    return true;
}

// Transitions from any state are tried first, then those of the current state; within each pass
// the first match in the controller's order wins.
const AnimatorTransition* Animator::ChooseTransition() const {
    const auto& transitions = m_Controller->Transitions();
    const AnimatorState& current = m_Controller->States()[static_cast<size_t>(m_State)];
    for (int pass = 0; pass < 2; ++pass) {
        bool anyState = pass == 0;
        for (const AnimatorTransition& transition : transitions) {
            if (transition.destination < 0) continue;
            if (anyState != (transition.source == AnimatorTransition::k_AnyState)) continue;
            if (!anyState && transition.source != m_State) continue;
            // Without this a transition from any state whose conditions stay true would restart
            // its own destination every frame.
            if (anyState && transition.destination == m_State && !transition.canTransitionToSelf) continue;
            if (transition.hasExitTime) {
                // A clip that holds its last frame never gets past 1.
                float exitAt = current.loop ? transition.exitTime : std::min(transition.exitTime, 1.0f);
                // A looping clock isn't wrapped, so an exit time of 2.5 means two and a half
                // plays, and once passed it stays passed. For a clip that doesn't loop, 2.5 is cut
                // to 1.
                if (m_NormalizedTime < exitAt) continue;
            }
            if (ConditionsHold(transition)) return &transition;
        }
    }
    return nullptr;
}

// Clears only the triggers that the taken transition tests; others stay set for a later frame.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        int index = m_Controller->FindParameter(condition.parameter);
        if (index >= 0 && m_Controller->Parameters()[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger) {
            m_Values[static_cast<size_t>(index)].flag = false;
        }
    }
}

// ---- Frame ----

void Animator::OnWake() {
    m_Awake = true;
    // A target assigned beforehand wins over the child looked up by name.
    if (!poseTarget) {
        if (SceneObject* child = Owner().FindChild("Pose")) poseTarget = Ref<Transform>(child->GetTransform());
    }
    // A copy's target is the copy of its original's target, and carries the same offset.
    if (Transform* target = poseTarget.Get()) m_AppliedTo = target->GetHandle();
    // Skipped when a state is already there, from a call to Play before waking or copied from the
    // original: it goes on from where it was, without another enter call.
    if (m_State < 0 && m_Controller && m_Controller->DefaultState() >= 0) ChangeState(m_Controller->DefaultState(), 0.0f);
}

void Animator::OnFrame() {
    if (!m_Controller || m_Controller->States().empty()) return;
    if (m_State < 0) ChangeState(m_Controller->DefaultState(), 0.0f);
    EnsureValues();
    float delta = DeltaTime();
    auto advance = [&](int index, float& time) {
        const AnimatorState& state = m_Controller->States()[static_cast<size_t>(index)];
        // The clock counts in clip lengths: 0.5 s at rate 1 in a clip of 2 s adds 0.25. It grows
        // past 1 for a loop and stops at 1 otherwise.
        time += delta * StateSpeed(index) / std::max(state.length, k_MinLength);
        if (!state.loop) time = std::min(time, 1.0f);
    };
    // The clocks move before a transition is chosen, so an exit time reached in this frame takes
    // effect in this frame.
    advance(m_State, m_NormalizedTime);
    if (m_BlendFrom >= 0) {
        // The state being left keeps playing while it fades; its own speed and length apply.
        advance(m_BlendFrom, m_BlendFromTime);
        m_BlendElapsed += delta;
        if (m_BlendElapsed >= m_BlendDuration) m_BlendFrom = -1;
    }
    if (const AnimatorTransition* transition = ChooseTransition()) {
        // Done before the change, so that a trigger set by a behaviour on exit or enter isn't
        // cleared with the ones just used.
        ConsumeTriggers(*transition);
        ChangeState(transition->destination, transition->duration);
    }
    // Comes last so that the pose already reflects a change made above; a state just entered is
    // posed at time 0.
    ApplyPose();
}

void Animator::ApplyPose() {
    Transform* target = poseTarget.Get();
    if (!target || m_State < 0) return;
    if (target->GetHandle() != m_AppliedTo) {
        // A new target carries none of the old one's offset.
        m_Applied = PoseOffset{};
        m_AppliedTo = target->GetHandle();
    }
    const auto& states = m_Controller->States();
    PoseOffset offset = ProceduralPose::Evaluate(states[static_cast<size_t>(m_State)].pose, m_NormalizedTime);
    if (m_BlendFrom >= 0 && m_BlendDuration > 0.0f) {
        PoseOffset from = ProceduralPose::Evaluate(states[static_cast<size_t>(m_BlendFrom)].pose, m_BlendFromTime);
        // 0.1 s into a blend of 0.4 s gives a weight of 0.25. OnFrame ends the blend once the
        // elapsed time reaches the duration, so the weight stays below 1.
        offset = ProceduralPose::Blend(from, offset, m_BlendElapsed / m_BlendDuration);
    }
    ProceduralPose::Apply(*target, m_Applied, offset);
}

void Animator::VisitRefs(RefVisitor& visit) {
    visit(poseTarget);
    for (auto& state : m_Behaviours) {
        // The behaviours are this animator's own clones, so the references they hold are visited
        // through it.
        for (auto& behaviour : state) behaviour->VisitRefs(visit);
    }
}

void Animator::Describe(nlohmann::ordered_json& out) const {
    out["controller"] = m_Controller ? m_Controller->Name() : "";
    out["state"] = CurrentStateName();
    out["normalizedTime"] = Json::Float(m_NormalizedTime);
    out["speed"] = Json::Float(speed);
    Json::Value parameters = Json::Value::object();
    if (m_Controller) {
        // Makes m_Values as long as the parameter list, which the indexing below relies on.
        EnsureValues();
        const auto& list = m_Controller->Parameters();
        for (size_t i = 0; i < list.size(); ++i) {
            const Value& value = m_Values[i];
            switch (list[i].type) {
            case AnimatorParameterType::Bool:
            // A trigger shows as true for as long as it waits to be used.
            case AnimatorParameterType::Trigger: parameters[list[i].name] = value.flag; break;
            case AnimatorParameterType::Float: parameters[list[i].name] = Json::Float(value.number); break;
            case AnimatorParameterType::Int: parameters[list[i].name] = value.integer; break;
            }
        }
    }
    out["parameters"] = std::move(parameters);
}

} // namespace platform
