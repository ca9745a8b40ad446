#pragma once

#include "animation/AnimatorController.h"
#include "animation/ProceduralPose.h"
#include "core/Component.h"
#include "core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Plays an animator controller on its object: holds the parameter values, the current state and
// its normalised time, takes at most one transition per frame (any-state transitions first, then
// the current state's, in the order they were added), tells state behaviours on entry and exit,
// and applies the current state's procedural pose to `poseTarget` (on top of its own placement).
// Parameters and states are addressed by name or by NameHash(name). Copies share the controller
// and get their own values, state and behaviour instances.
class Animator final : public Component {
    PLATFORM_COMPONENT(Animator)
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);
    ~Animator() override;

    // Restarts from the controller's initial values; the default state is entered on the next wake
    // or frame (at once when the animator is already awake).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }

    // Leaves the current state and enters the named one at time 0, now; playing the current state
    // again is a new visit. An unknown state is logged and changes nothing.
    void Play(std::string_view state);
    void Play(int32_t stateId);

    // Setting a parameter the controller lacks, or of another kind, is logged and changes nothing.
    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t id, bool value);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int32_t id, float value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int32_t id, int value);
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int32_t id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int32_t id);

    bool GetBool(std::string_view name) const { return GetBool(NameId(name)); }
    bool GetBool(int32_t id) const;  // also whether a trigger is set
    float GetFloat(std::string_view name) const { return GetFloat(NameId(name)); }
    float GetFloat(int32_t id) const;
    int GetInteger(std::string_view name) const { return GetInteger(NameId(name)); }
    int GetInteger(int32_t id) const;
    bool HasParameter(int32_t id) const;

    // None of these is meaningful before the first state is entered: no state, length 0.
    bool IsInState(std::string_view state) const { return IsInState(NameId(state)); }
    bool IsInState(int32_t stateId) const;
    int32_t CurrentStateHash() const;
    const std::string& CurrentStateName() const;
    // Clip lengths played since the state was entered (past 1 for a looping state's later cycles;
    // a non-looping state stops at 1).
    float NormalizedTime() const { return m_NormalizedTime; }
    // Seconds of the clip of the current state (this animator has one layer, layer 0).
    float CurrentClipLength() const;

    // The first behaviour instance of type T on any state, or none.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& state : m_Behaviours) {
            for (const auto& behaviour : state) {
                if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
            }
        }
        return nullptr;
    }

    float speed = 1.0f;  // multiplies every state's playback speed
    // What the poses move; when none at wake, the child named "Pose" if there is one. Without a
    // target no pose is applied, so the animator never overrides the game's placement of its object.
    Ref<Transform> poseTarget;

    void VisitRefs(RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    // A parameter's current value; bools and triggers use `flag`.
    struct Value {
        bool flag = false;
        float number = 0.0f;
        int integer = 0;
    };

    static int32_t NameId(std::string_view name);
    void ResetRuntime();
    void EnsureValues() const;
    // The value of the parameter `id` of kind `type`, or none (logged with `name` when given).
    Value* Writable(int32_t id, std::string_view name, AnimatorParameterType type);
    const Value* Readable(int32_t id, AnimatorParameterType type) const;
    void ChangeState(int index, float blendSeconds);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    const AnimatorTransition* ChooseTransition() const;
    float StateSpeed(int index) const;
    void ApplyPose();

    std::shared_ptr<const AnimatorController> m_Controller;
    mutable std::vector<Value> m_Values;  // parallel to the controller's parameters
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> m_Behaviours;  // per state
    int m_State = -1;
    float m_NormalizedTime = 0.0f;
    // The pose cross-fade from the previous state during a transition with a duration.
    int m_BlendFrom = -1;
    float m_BlendFromTime = 0.0f;
    float m_BlendElapsed = 0.0f;
    float m_BlendDuration = 0.0f;
    // Play called by a behaviour while the state is changing: applied right after.
    int m_PendingState = -1;
    bool m_Changing = false;
    PoseOffset m_Applied;  // the offset poseTarget carries now
    Handle m_AppliedTo;    // the target it was applied to
    bool m_Awake = false;
};

} // namespace platform
