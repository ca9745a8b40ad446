#pragma once

#include <memory>

namespace platform {

class Animator;
class RefVisitor;

// Code attached to a state of an animator controller, told once each time the animator enters the
// state and once when it leaves it. The controller holds one prototype per attachment; every
// animator that uses the controller gets its own copy (Clone), so a behaviour may keep per-animator
// data. Declare concrete classes with PLATFORM_STATE_BEHAVIOUR(Class).
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual std::unique_ptr<StateBehaviour> Clone() const = 0;
    // The animator already reports the entered state (CurrentStateHash) when this runs.
    virtual void OnStateEnter(Animator&) {}
    // The animator still reports the state being left when this runs.
    virtual void OnStateExit(Animator&) {}
    // Lists every Ref the behaviour holds, as components do, so that copies of the animator remap them.
    virtual void VisitRefs(RefVisitor&) {}
};

} // namespace platform

// Gives a concrete state behaviour its copy (the copy constructor).
#define PLATFORM_STATE_BEHAVIOUR(Type)                                                                     \
public:                                                                                                    \
    std::unique_ptr<::platform::StateBehaviour> Clone() const override { return std::make_unique<Type>(*this); } \
                                                                                                           \
private:
